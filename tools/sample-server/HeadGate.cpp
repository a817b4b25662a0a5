/*
 * Runs the gate's single poll thread. admit queues a connection under the mutex and writes a byte
 * to a nonblocking pipe. The thread drains the pipe, moves the queue into its own list, and polls
 * the pipe together with every waiting socket until the soonest deadline. readFrom reads each
 * ready socket: it hands a whole head off through handoff_ or refuses one that is too long, and a
 * socket past its deadline is refused with 408. A refused socket lingers until the client closes
 * it or kLinger passes, and stop ends the loop through the same pipe.
 */
#include "HeadGate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace sampleserver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kTimedOut =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kTooLong =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

std::array<int, 2> wakePipe() {
  std::array<int, 2> ends{-1, -1};
  // Nonblocking, so that admit never blocks on a full pipe and the drain loop in takeAdmitted ends
  // once the pipe is empty.
  if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot make the head gate's pipe: " + std::string(std::strerror(errno)));
  }
  return ends;
}

// How long an answered connection is read and its bytes thrown away, waiting for the
// client to close it: closing it with its bytes unread would reset it, and a reset may
// throw away the answer before the client reads it.
constexpr auto kLinger = std::chrono::seconds(1);

// A last word to a connection that gets no other; what the socket does not take at
// once is not waited for.
void tell(int socket, std::string_view answer) {
  (void)::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

// A moved-from Waiting holds -1, so only the current owner closes the socket.
HeadGate::Waiting::~Waiting() {
  if (socket >= 0) ::close(socket);
}

HeadGate::HeadGate(std::chrono::milliseconds timeout, Handoff handoff)
    : HeadGate(timeout, std::move(handoff), wakePipe()) {}

// The pipe exists before the thread starts, because run reads wakeRead_ at once; thread_ is
// declared last, so every other member is initialised first.
HeadGate::HeadGate(std::chrono::milliseconds timeout, Handoff handoff, std::array<int, 2> wake)
    : timeout_(timeout), handoff_(std::move(handoff)), wakeRead_(wake[0]), wakeWrite_(wake[1]),
      thread_([this] { run(); }) {}

HeadGate::~HeadGate() { stop(); }

void HeadGate::admit(int socket) {
  {
    std::lock_guard lock(mutex_);
    // The Waiting is built before the stopping check so that, when the gate has stopped, its
    // destructor closes the socket on return.
    Waiting waiting(socket, Clock::now() + timeout_);
    if (stopping_) return;  // closed as it goes
    admitted_.push_back(std::move(waiting));
  }
  // The byte is written after the lock is released; its value does not matter, only that the pipe
  // turns readable.
  const char wake = 1;
  (void)::write(wakeWrite_.get(), &wake, 1);  // a full pipe already wakes the thread
}

void HeadGate::stop() {
  {
    std::lock_guard lock(mutex_);
    // A second call returns here without joining, so the destructor does nothing after an explicit
    // stop.
    if (stopping_) return;
    stopping_ = true;
  }
  const char wake = 1;
  (void)::write(wakeWrite_.get(), &wake, 1);
  // When run returns, its local list of Waiting is destroyed, which closes every connection still
  // waiting.
  thread_.join();
}

bool HeadGate::takeAdmitted(std::vector<Waiting>& waiting) {
  std::array<char, 64> drained;
  // Empties the pipe so the next poll does not wake at once for bytes already acted on.
  while (::read(wakeRead_.get(), drained.data(), drained.size()) > 0) {
  }
  std::lock_guard lock(mutex_);
  for (Waiting& admitted : admitted_) waiting.push_back(std::move(admitted));
  admitted_.clear();
  // Admissions taken in the same turn as the stop are moved too, and they are closed when run
  // returns.
  return !stopping_;
}

void HeadGate::refuse(Waiting& waiting, std::string_view answer) {
  // Shutting the write side after the answer lets the client see end of stream, while the read
  // side stays open for the linger.
  tell(waiting.socket, answer);
  ::shutdown(waiting.socket, SHUT_WR);
  waiting.answered = true;
  waiting.received.clear();
  waiting.deadline = Clock::now() + kLinger;
}

bool HeadGate::readFrom(Waiting& waiting) {
  std::array<char, 4096> buffer;
  if (waiting.answered) {
    const ssize_t n = ::recv(waiting.socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    // Once answered, bytes are only thrown away: the connection is done at end of stream or on a
    // real error, and EAGAIN or EINTR keeps it lingering.
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
  }
  // At most one byte past kMaxHeadBytes is read, so the size check below can spot an overlong
  // head: with 65,530 bytes held, room is min(4096, 65,537 − 65,530) = 7.
  const std::size_t room = std::min(buffer.size(), kMaxHeadBytes + 1 - waiting.received.size());
  const ssize_t n = ::recv(waiting.socket, buffer.data(), room, MSG_DONTWAIT);
  if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
  if (n == 0) return true;  // the client went
  // The blank line may straddle the last read.
  const std::size_t searchFrom = waiting.received.size() < kHeadEnd.size() - 1
                                     ? 0
                                     : waiting.received.size() - (kHeadEnd.size() - 1);
  // With 10 bytes held before this read, the search starts at index 7, so a blank line whose first
  // three bytes came earlier is still found.
  waiting.received.append(buffer.data(), static_cast<std::size_t>(n));
  const std::size_t end = waiting.received.find(kHeadEnd, searchFrom);
  // A blank line that ends past kMaxHeadBytes counts as too long, not as a whole head.
  if (end != std::string::npos && end + kHeadEnd.size() <= kMaxHeadBytes) {
    // std::exchange leaves -1 behind, so the Waiting no longer closes the socket now owned by the
    // handoff; returning true drops it from the list.
    handoff_(std::exchange(waiting.socket, -1), std::move(waiting.received));
    return true;
  }
  // Without a whole head, holding more than kMaxHeadBytes means a 431; otherwise the connection
  // waits for more bytes.
  if (waiting.received.size() > kMaxHeadBytes) refuse(waiting, kTooLong);
  return false;
}

void HeadGate::run() {
  std::vector<Waiting> waiting;
  std::vector<pollfd> polled;
  for (;;) {
    auto soonest = Clock::time_point::max();
    // Index 0 is always the wake pipe, so waiting[i] pairs with polled[i + 1].
    polled.assign(1, pollfd{wakeRead_.get(), POLLIN, 0});
    for (const Waiting& connection : waiting) {
      polled.push_back(pollfd{connection.socket, POLLIN, 0});
      soonest = std::min(soonest, connection.deadline);
    }
    int wait = -1;
    if (soonest != Clock::time_point::max()) {
      // ceil rounds up so poll does not wake a millisecond early and spin. clamp turns an overdue
      // deadline into 0 and caps the wait at a minute. With no deadline the wait stays -1.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now()).count();
      wait = static_cast<int>(std::clamp<long long>(left, 0, 60'000));
    }
    // On EINTR the turn goes on with revents still zero, so only deadlines act.
    if (::poll(polled.data(), polled.size(), wait) < 0 && errno != EINTR) {
      throw std::runtime_error("the head gate cannot poll: " + std::string(std::strerror(errno)));
    }
    // Only the connections polled this turn are read; the admitted ones follow them.
    std::vector<Waiting> kept;
    kept.reserve(waiting.size());
    const auto now = Clock::now();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      Waiting& connection = waiting[i];
      const bool ready = (polled[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
      // A ready socket is read first, and true from readFrom drops it, which closes it unless it
      // was handed on.
      if (ready && readFrom(connection)) continue;
      // The deadline is checked even for a socket just read, so a head trickling in is still
      // refused at its time-out counted from admission.
      if (now >= connection.deadline) {
        // An answered connection at its deadline has lingered long enough, so it is dropped and
        // closed.
        if (connection.answered) continue;
        refuse(connection, kTimedOut);
      }
      kept.push_back(std::move(connection));
    }
    waiting = std::move(kept);
    // Admissions join after the loop so they do not shift the pairing with polled. On stop,
    // returning destroys the list and closes every connection.
    if ((polled[0].revents & POLLIN) != 0 && !takeAdmitted(waiting)) return;
  }
}

}  // namespace sampleserver
