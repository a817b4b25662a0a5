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
// - A reply that decodes to something other than an object is a transport error.
// - The code ("resultCode", "result") is read as the phone reads it, with its
//   intValue (core/IntValue.h), and never makes a transport error: 1, "1", 1.0, 1.5,
//   " 1abc" and true are 1, a success; "abc", false, a missing code, one sent as null,
//   an array and an object are 0, a failure with the server's message. A code beyond
//   32 bits saturates: 2147483648 and "99999999999" read 2147483647, a failure.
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
#include "core/JsonLimits.h"
#include "http/HttpMessages.h"

namespace net {

enum class Envelope {
  main,         // GET and upload to the main server: "resultCode", "message", "root"; -1 is an expired sign-in
  positioning,  // POST to the positioning server: "result", "data"; the message from a fixed table
  synchronous,  // the launch-time sign-in: as main, but status and content type are not checked,
                // a body that is not JSON reads as nothing, and -1 is an ordinary failure
};

inline constexpr int kMaxReplyDepth = platform::kMaxJsonDepth;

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
