/*
 * Puts the RequestGate between httplib's accept loop and a worker pool. The listening thread
 * passes each accepted socket to the gate through process_and_close_socket. Once the request is
 * in, the gate calls back with the socket and the bytes it read, and the callback queues serve on
 * a worker. serve replays those bytes through ConnectionStream before reading the socket, answers
 * a single request and shuts the socket down. finish stops the gate before it shuts the workers
 * down.
 */
#include "GatedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/FileDescriptor.h"

namespace sampleserver {
namespace {

// Each step of the library's inline queue runs at once on the listening thread: the
// only step it queues is the admission of a connection, which never waits.
class AdmitAtOnce : public httplib::TaskQueue {
 public:
  // Runs the task inline on the calling thread, so no queue or thread is kept.
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

int toMilliseconds(time_t seconds, time_t microseconds) {
  // For example, 5 s and 500000 µs give 5500 ms.
  return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

// Waits up to `timeoutMs` for `events` on `socket`.
bool waitFor(int socket, short events, int timeoutMs) {
  // A wait cut short by a signal is retried. A time-out, an error or only other events such as
  // POLLHUP give false.
  pollfd polled{socket, events, 0};
  int n = 0;
  do {
    n = ::poll(&polled, 1, timeoutMs);
  } while (n < 0 && errno == EINTR);
  return n > 0 && (polled.revents & events) != 0;
}

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
  // The buffer is zeroed, so an unknown address family yields an empty ip and leaves port as it
  // was.
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
    port = ntohs(v6.sin6_port);
  }
  ip = text.data();
}

// A connection as the library reads and writes it: first the bytes the gate read,
// then the socket, each wait within its time-out.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(int socket, std::string received, int readTimeoutMs, int writeTimeoutMs)
      : socket_(socket), received_(std::move(received)), readTimeoutMs_(readTimeoutMs),
        writeTimeoutMs_(writeTimeoutMs) {}

  bool is_readable() const override {
    // Bytes the gate already read count as readable without touching the socket.
    return offset_ < received_.size() || waitFor(socket_, POLLIN, readTimeoutMs_);
  }
  bool is_writable() const override { return waitFor(socket_, POLLOUT, writeTimeoutMs_); }

  ssize_t read(char* ptr, size_t size) override {
    // Buffered bytes are served first and never mixed with a recv in one call: with 100 buffered
    // and size 64, the calls return 64, then 36, then the socket's bytes.
    if (offset_ < received_.size()) {
      const std::size_t n = std::min(size, received_.size() - offset_);
      std::memcpy(ptr, received_.data() + offset_, n);
      offset_ += n;
      return static_cast<ssize_t>(n);
    }
    // -1 when nothing arrives within the read time-out.
    if (!waitFor(socket_, POLLIN, readTimeoutMs_)) return -1;
    ssize_t n = 0;
    do {
      n = ::recv(socket_, ptr, size, 0);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n = 0;
    do {
      // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
      // end the process.
      n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
  }
  socket_t socket() const override { return socket_; }

 private:
  int socket_;
  std::string received_;
  std::size_t offset_ = 0;
  int readTimeoutMs_;
  int writeTimeoutMs_;
};

}  // namespace

GatedServer::GatedServer(std::size_t workers, std::chrono::milliseconds requestTimeout, std::size_t maxBodyBytes)
    : workers_(workers),
      gate_({requestTimeout, maxBodyBytes, workers * maxBodyBytes}, [this](int socket, std::string received) {
        workers_.enqueue([this, socket, received = std::move(received)]() mutable {
          serve(socket, std::move(received));
        });
      }) {
  // httplib's per-connection tasks then run inline on the listening thread, where the only task is
  // the quick admission.
  new_task_queue = [] { return new AdmitAtOnce; };
}

GatedServer::~GatedServer() { finish(); }

void GatedServer::finish() {
  // The flag makes a second call, including the destructor's, do nothing.
  if (finished_) return;
  finished_ = true;
  gate_.stop();
  workers_.shutdown();
}

bool GatedServer::process_and_close_socket(socket_t sock) {
  // From here on the gate owns the socket; returning true tells the library the connection was
  // handled.
  gate_.admit(sock);
  return true;
}

void GatedServer::serve(socket_t sock, std::string received) {
  // connection holds the socket for the rest of serve.
  platform::FileDescriptor connection(sock);
  ConnectionStream stream(sock, std::move(received), toMilliseconds(read_timeout_sec_, read_timeout_usec_),
                          toMilliseconds(write_timeout_sec_, write_timeout_usec_));
  bool closed = false;
  // The `true` asks the library to close after this request, so each connection carries one
  // request.
  process_request(stream, true, closed, {});
  ::shutdown(sock, SHUT_RDWR);
}

}  // namespace sampleserver
