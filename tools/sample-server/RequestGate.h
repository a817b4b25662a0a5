#pragma once
// Where a new connection waits for its whole request, so that a client sending its
// head or its body slowly, a line or a byte now and then, or not at all, holds no
// worker: one thread reads every waiting connection as its bytes come and hands it on
// once its request has wholly arrived (the head up to the blank line that ends it,
// then as many body bytes as its Content-Length gives), with the bytes read. A request
// not whole within its time-out, counted from admission however many bytes trickle in,
// is answered 408. The gate refuses from the head alone: a head longer than
// kMaxHeadBytes with 431, a body longer than the gate takes with 413 (its bytes read
// and thrown away, never held), a body whose length is not given up front (any
// transfer coding; the app's uploads always give it) with 411, a length that is no
// number with 400. A refused connection is closed once its client closes it, or a
// second after the refusal (or at its deadline, if later), its bytes read and thrown
// away meanwhile. A connection closed by its client while it waits is closed here too.
// A body on its way is read once its whole length finds room among those being read,
// which come to at most maxHeldBytes (beyond what came with its head); until then it
// waits unread, its deadline running, so the gate never holds more than the workers
// could.
// A client that waits for "100 Continue" before sending its body gets none from here
// and sends it after its own wait (libcurl's: a second).

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/FileDescriptor.h"

namespace sampleserver {

class RequestGate {
 public:
  static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
  // Takes a connection whose request is whole, with its bytes. Runs on the gate's
  // thread: it should only queue the connection for a worker.
  using Handoff = std::function<void(int socket, std::string request)>;

  struct Limits {
    std::chrono::milliseconds timeout;  // for the whole request, from admission
    std::size_t maxBodyBytes;           // of one request's body
    std::size_t maxHeldBytes;           // of the requests whose bodies are being read
  };

  RequestGate(Limits limits, Handoff handoff);
  ~RequestGate();
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;

  // Takes the connection `socket` over; it is closed here unless handed on. Any thread.
  void admit(int socket);
  // Closes every waiting connection and joins the thread; later admissions are closed
  // at once. Idempotent.
  void stop();

 private:
  // A connection waiting for its request; closed when it goes, unless released.
  struct Waiting {
    Waiting(int socket, std::chrono::steady_clock::time_point deadline) : socket(socket), deadline(deadline) {}
    Waiting(Waiting&& other) noexcept
        : socket(std::exchange(other.socket, -1)), received(std::move(other.received)), deadline(other.deadline),
          length(other.length), reserved(other.reserved), answered(other.answered) {}
    Waiting& operator=(Waiting&&) = delete;
    ~Waiting();

    int socket;
    std::string received;
    std::chrono::steady_clock::time_point deadline;
    std::size_t length = 0;  // of the whole request, once its head is read; 0 before
    bool reserved = false;   // its length counts against maxHeldBytes, and it is read
    bool answered = false;   // refused, and waiting for the client to close
  };

  RequestGate(Limits limits, Handoff handoff, std::array<int, 2> wake);

  void run();
  // Reads what `waiting` has sent; true when it is done with here (handed on, or gone).
  bool readFrom(Waiting& waiting);
  // Weighs the head of `waiting`, whose first `headBytes` bytes it is: sets the
  // request's length, or refuses it.
  void weighHead(Waiting& waiting, std::size_t headBytes);
  // Sends `answer`, stops sending and lets the client close first.
  void refuse(Waiting& waiting, std::string_view answer);
  // Moves the admitted connections into `waiting`; false once the gate stops.
  bool takeAdmitted(std::vector<Waiting>& waiting);

  const std::chrono::milliseconds timeout_;
  const std::size_t maxBodyBytes_;
  const std::size_t maxHeldBytes_;
  const Handoff handoff_;
  // A pipe whose read end wakes the thread for an admission or the stop.
  platform::FileDescriptor wakeRead_;
  platform::FileDescriptor wakeWrite_;
  std::mutex mutex_;
  std::vector<Waiting> admitted_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sampleserver
