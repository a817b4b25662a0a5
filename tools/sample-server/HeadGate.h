#pragma once
// Where a new connection waits for its request head, so that a client sending its
// head slowly, a line now and then, or not at all, holds no worker: one thread reads
// the heads of every waiting connection as their bytes come and hands a connection on
// once its head is whole (up to the blank line that ends it), with the bytes read so
// far. A head not whole within its time-out, counted from admission however many
// bytes trickle in, is answered 408; a head longer than kMaxHeadBytes is answered 431;
// either way the gate stops sending and closes the connection once the client closes
// it, or a second later, reading nothing more into a head meanwhile. A connection
// closed by its client while it waits is closed here too.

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

class HeadGate {
 public:
  static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
  // Takes a connection whose head is whole, with the bytes read from it (the head and
  // any of the body that came with it). Runs on the gate's thread: it should only queue
  // the connection for a worker.
  using Handoff = std::function<void(int socket, std::string received)>;

  HeadGate(std::chrono::milliseconds timeout, Handoff handoff);
  ~HeadGate();
  HeadGate(const HeadGate&) = delete;
  HeadGate& operator=(const HeadGate&) = delete;

  // Takes the connection `socket` over; it is closed here unless handed on. Any thread.
  void admit(int socket);
  // Closes every waiting connection and joins the thread; later admissions are closed
  // at once. Idempotent.
  void stop();

 private:
  // A connection waiting for its head; closed when it goes, unless released.
  struct Waiting {
    Waiting(int socket, std::chrono::steady_clock::time_point deadline) : socket(socket), deadline(deadline) {}
    Waiting(Waiting&& other) noexcept
        : socket(std::exchange(other.socket, -1)), received(std::move(other.received)), deadline(other.deadline),
          answered(other.answered) {}
    Waiting& operator=(Waiting&&) = delete;
    ~Waiting();

    int socket;
    std::string received;
    std::chrono::steady_clock::time_point deadline;
    bool answered = false;  // refused, and waiting for the client to close
  };

  HeadGate(std::chrono::milliseconds timeout, Handoff handoff, std::array<int, 2> wake);

  void run();
  // Reads what `waiting` has sent; true when it is done with here (handed on, or gone).
  bool readFrom(Waiting& waiting);
  // Sends `answer`, stops sending and lets the client close first.
  void refuse(Waiting& waiting, std::string_view answer);
  // Moves the admitted connections into `waiting`; false once the gate stops.
  bool takeAdmitted(std::vector<Waiting>& waiting);

  const std::chrono::milliseconds timeout_;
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
