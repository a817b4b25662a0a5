#pragma once
// Reading a reply: from what the transport brought back to the one callback the
// caller gets. A pure function, so every broken reply can be tried on it alone.
//
// Decisions where the server's contract is silent:
// - The content type is compared by its media type alone, without case and without
//   parameters: "application/json; charset=utf-8" is accepted. A blank body may come
//   without a content type.
// - A blank body (empty or only white space) decodes to nothing: code 0, no message,
//   no root, so a failure.
// - A reply that decodes to something other than an object is a transport error, as
//   is a code that is not a whole number within 32 bits ("resultCode" 2147483648,
//   1.5 or "abc"). A whole number written as a float (1.0) or as text ("1", " -1 ")
//   counts; a boolean counts as 1 or 0; a missing code, or one sent as null, is 0.
// - A "message" that is a number or a boolean is read as its JSON text; an object or
//   an array as a message is no message.
// - A body whose arrays and objects nest deeper than kMaxReplyDepth (the outermost
//   counts as one; brackets inside strings do not count) is a transport error for
//   every envelope, the synchronous one too, and is refused before it is read:
//   copying, comparing and printing a value recurse once per level, so a deep one
//   would overflow the stack of whichever thread touched it; no real reply comes near.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "http/HttpMessages.h"

namespace net {

enum class Envelope {
  main,         // GET and upload to the main server: "resultCode", "message", "root"; -1 is an expired sign-in
  positioning,  // POST to the positioning server: "result", "data"; the message from a fixed table
  synchronous,  // the launch-time sign-in: as main, but status and content type are not checked,
                // a body that is not JSON reads as nothing, and -1 is an ordinary failure
};

inline constexpr int kMaxReplyDepth = 256;

// What the transport brought back.
using RawReply = platform::HttpReply;

enum class ReplyKind { success, failure, expired, transportError };

struct ReplyOutcome {
  ReplyKind kind = ReplyKind::transportError;
  platform::Json root;  // cleaned of nulls, so null means none
  std::optional<std::string> message;
  std::int32_t code = 0;
  std::string problem;  // for a transport error: what went wrong, for the debug log
};

// The four media types a reply may carry.
bool isAcceptedContentType(std::string_view contentType);

ReplyOutcome readReply(const RawReply& reply, Envelope envelope);

}  // namespace net
