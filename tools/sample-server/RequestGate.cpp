#include "RequestGate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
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
constexpr std::string_view kBodyTooLong =
    "HTTP/1.1 413 Payload Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kLengthRequired =
    "HTTP/1.1 411 Length Required\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kBadLength =
    "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

// What a head says of its body.
struct BodyFields {
  std::vector<std::string_view> lengths;  // each Content-Length's value
  bool coded = false;                     // a Transfer-Encoding
};

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The fields of `head`, the request line and header lines without the blank line.
BodyFields bodyFieldsOf(std::string_view head) {
  BodyFields fields;
  std::size_t lineEnd = head.find("\r\n");
  while (lineEnd != std::string_view::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, colon);
    if (sameName(name, "Content-Length")) fields.lengths.push_back(trimmed(line.substr(colon + 1)));
    if (sameName(name, "Transfer-Encoding")) fields.coded = true;
  }
  return fields;
}

// The body's length when every Content-Length gives the same plain number (0 without one).
std::optional<std::size_t> bodyLengthOf(const std::vector<std::string_view>& lengths) {
  std::optional<std::size_t> length;
  for (const std::string_view text : lengths) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || (length && *length != value)) {
      return std::nullopt;
    }
    length = value;
  }
  return length.value_or(0);
}

std::array<int, 2> wakePipe() {
  std::array<int, 2> ends{-1, -1};
  if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot make the request gate's pipe: " + std::string(std::strerror(errno)));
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

RequestGate::Waiting::~Waiting() {
  if (socket >= 0) ::close(socket);
}

RequestGate::RequestGate(Limits limits, Handoff handoff) : RequestGate(limits, std::move(handoff), wakePipe()) {}

RequestGate::RequestGate(Limits limits, Handoff handoff, std::array<int, 2> wake)
    : timeout_(limits.timeout), maxBodyBytes_(limits.maxBodyBytes), maxHeldBytes_(limits.maxHeldBytes),
      handoff_(std::move(handoff)), wakeRead_(wake[0]),
      wakeWrite_(wake[1]), thread_([this] { run(); }) {}

RequestGate::~RequestGate() { stop(); }

void RequestGate::admit(int socket) {
  {
    std::lock_guard lock(mutex_);
    Waiting waiting(socket, Clock::now() + timeout_);
    if (stopping_) return;  // closed as it goes
    admitted_.push_back(std::move(waiting));
  }
  const char wake = 1;
  (void)::write(wakeWrite_.get(), &wake, 1);  // a full pipe already wakes the thread
}

void RequestGate::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  const char wake = 1;
  (void)::write(wakeWrite_.get(), &wake, 1);
  thread_.join();
}

bool RequestGate::takeAdmitted(std::vector<Waiting>& waiting) {
  std::array<char, 64> drained;
  while (::read(wakeRead_.get(), drained.data(), drained.size()) > 0) {
  }
  std::lock_guard lock(mutex_);
  for (Waiting& admitted : admitted_) waiting.push_back(std::move(admitted));
  admitted_.clear();
  return !stopping_;
}

void RequestGate::refuse(Waiting& waiting, std::string_view answer) {
  tell(waiting.socket, answer);
  ::shutdown(waiting.socket, SHUT_WR);
  waiting.answered = true;
  waiting.received.clear();
  waiting.received.shrink_to_fit();
  // A body refused from its head may still be on its way: it is read until the
  // request's own deadline, so the client gets to read the answer.
  waiting.deadline = std::max(waiting.deadline, Clock::now() + kLinger);
}

void RequestGate::weighHead(Waiting& waiting, std::size_t headBytes) {
  const BodyFields fields = bodyFieldsOf(std::string_view(waiting.received).substr(0, headBytes - kHeadEnd.size()));
  if (fields.coded) return refuse(waiting, kLengthRequired);
  const std::optional<std::size_t> body = bodyLengthOf(fields.lengths);
  if (!body) return refuse(waiting, kBadLength);
  if (*body > maxBodyBytes_) return refuse(waiting, kBodyTooLong);
  waiting.length = headBytes + *body;
}

bool RequestGate::readFrom(Waiting& waiting) {
  std::array<char, 64 * 1024> buffer;
  if (waiting.answered) {
    const ssize_t n = ::recv(waiting.socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
  }
  // Never more than the request: the head's limit until its length is known.
  const std::size_t wanted = (waiting.length == 0 ? kMaxHeadBytes + 1 : waiting.length) - waiting.received.size();
  const ssize_t n = ::recv(waiting.socket, buffer.data(), std::min(buffer.size(), wanted), MSG_DONTWAIT);
  if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
  if (n == 0) return true;  // the client went
  const std::size_t before = waiting.received.size();
  waiting.received.append(buffer.data(), static_cast<std::size_t>(n));
  if (waiting.length == 0) {
    // The blank line may straddle the last read.
    const std::size_t searchFrom = before < kHeadEnd.size() - 1 ? 0 : before - (kHeadEnd.size() - 1);
    const std::size_t end = waiting.received.find(kHeadEnd, searchFrom);
    if (end == std::string::npos || end + kHeadEnd.size() > kMaxHeadBytes) {
      if (waiting.received.size() > kMaxHeadBytes) refuse(waiting, kTooLong);
      return false;
    }
    weighHead(waiting, end + kHeadEnd.size());
    if (waiting.answered) return false;
  }
  if (waiting.received.size() < waiting.length) return false;
  handoff_(std::exchange(waiting.socket, -1), std::move(waiting.received));
  return true;
}

void RequestGate::run() {
  std::vector<Waiting> waiting;
  std::vector<pollfd> polled;
  for (;;) {
    auto soonest = Clock::time_point::max();
    polled.assign(1, pollfd{wakeRead_.get(), POLLIN, 0});
    std::size_t reserved = 0;
    for (const Waiting& connection : waiting) {
      if (connection.reserved) reserved += connection.length;
    }
    for (Waiting& connection : waiting) {
      // In the order they came, the bodies that fit in what is left take their room.
      if (connection.length != 0 && !connection.answered && !connection.reserved &&
          reserved + connection.length <= maxHeldBytes_) {
        connection.reserved = true;
        reserved += connection.length;
      }
      const bool waitsForRoom = connection.length != 0 && !connection.answered && !connection.reserved;
      polled.push_back(pollfd{connection.socket, static_cast<short>(waitsForRoom ? 0 : POLLIN), 0});
      soonest = std::min(soonest, connection.deadline);
    }
    int wait = -1;
    if (soonest != Clock::time_point::max()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now()).count();
      wait = static_cast<int>(std::clamp<long long>(left, 0, 60'000));
    }
    if (::poll(polled.data(), polled.size(), wait) < 0 && errno != EINTR) {
      throw std::runtime_error("the request gate cannot poll: " + std::string(std::strerror(errno)));
    }
    // Only the connections polled this turn are read; the admitted ones follow them.
    std::vector<Waiting> kept;
    kept.reserve(waiting.size());
    const auto now = Clock::now();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      Waiting& connection = waiting[i];
      const bool ready = (polled[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
      if (ready && readFrom(connection)) continue;
      if (now >= connection.deadline) {
        if (connection.answered) continue;
        refuse(connection, kTimedOut);
      }
      kept.push_back(std::move(connection));
    }
    waiting = std::move(kept);
    if ((polled[0].revents & POLLIN) != 0 && !takeAdmitted(waiting)) return;
  }
}

}  // namespace sampleserver
