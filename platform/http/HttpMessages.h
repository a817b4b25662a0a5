#pragma once
// What goes out to a server and what comes back, as the HTTP transport sees them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The most any reply may hold unless its request says otherwise.
inline constexpr std::size_t kDefaultMaxReplyBytes = 64u << 20;

struct MultipartFile {
  std::string name;
  std::string filename;
  std::string contentType;
  std::vector<std::uint8_t> bytes;
};

// A POST body with its Content-Type ("application/x-www-form-urlencoded", "text/xml").
struct HttpBody {
  std::string contentType;
  std::string bytes;
};

// What a reply says before its body: the status and the header fields as sent.
struct HttpHead {
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::uint64_t> contentLength;  // none when the reply does not announce it
};

// What a streaming reader did with a piece of the body.
enum class BodyReading {
  taken,
  // Not taken: the transfer pauses (nothing more is read off the connection) until the
  // reader's owner calls HttpTransport::resume, and then the same piece is offered again.
  // Its time-out still runs. A blocking perform() cannot wait: it ends, not received.
  later,
  // The transfer ends there, not received.
  stop,
};

// A GET unless it carries a body or multipart parts.
struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // an empty value is sent as an empty header
  std::optional<HttpBody> body;
  // A multipart POST (also when it holds no part); takes precedence over `body`.
  std::optional<std::vector<MultipartFile>> multipart;
  std::chrono::milliseconds timeout{8000};
  // A reply whose body is larger is refused as soon as it is known to be, before the
  // rest is read: `received` is false.
  std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
  // A download read while it arrives: when `onBody` is set, the head goes to `onHead` (if set)
  // before the first byte, each piece of the body goes to `onBody` as it comes, and the reply
  // keeps none of it. Both run on the network thread; `onBody` answers what it did with the
  // piece, so a reader that hands pieces on to a slower consumer can hold the transfer back.
  std::function<void(const HttpHead&)> onHead;
  std::function<BodyReading(std::string_view)> onBody;
  // Held open by design until there is something to answer (a long poll): it never
  // counts among the requests still out (HttpTransport::requestsOut).
  bool standing = false;
};

struct HttpReply {
  bool received = false;  // false: no connection, time-out, dropped connection, failed TLS check
  long status = 0;
  std::optional<std::string> contentType;  // the Content-Type header as sent
  std::string body;
  std::string transportError;  // why nothing was received
};

}  // namespace platform
