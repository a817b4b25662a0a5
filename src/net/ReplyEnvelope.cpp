/*
 * Turns what the transport brought back into one outcome. Transport failures, status and content
 * type are checked first, then nesting depth; the body is then parsed into an object, and the
 * envelope's code, message and root are read from it through helpers that never throw.
 */
#include "net/ReplyEnvelope.h"

#include <array>
#include <strings.h>

#include "core/IntValue.h"
#include "core/JsonLimits.h"
#include "core/TrimSpaces.h"
#include "net/json.h"

namespace net {
namespace {

using platform::trimSpaces;

bool isBlank(std::string_view body) { return trimSpaces(body).empty(); }

ReplyOutcome transportError(std::string problem) {
  ReplyOutcome outcome;
  outcome.kind = ReplyKind::transportError;
  outcome.problem = std::move(problem);
  return outcome;
}

// The code as the phone reads it (its intValue): a missing code is 0.
std::int32_t readCode(const platform::Json* value) {
  return value == nullptr ? 0 : platform::jsonIntValue(*value);
}

// For example, 1.5 reads "1.5" and true reads "true"; a message sent as null gives none, like a
// missing one.
std::optional<std::string> readMessage(const platform::Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number() || value->is_boolean()) return value->dump();
  return std::nullopt;
}

const platform::Json* field(const platform::Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Moves the value out instead of copying it, leaving null in the local document; a missing key or
// a non-object gives a null Json.
platform::Json takeField(platform::Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? platform::Json() : std::move(*it);
}

}  // namespace

bool isAcceptedContentType(std::string_view contentType) {
  // Everything before the first ';' is trimmed and then compared with equal length and without
  // case, so " Text/HTML ;x" matches while "text/htmlx" does not.
  std::string_view media = trimSpaces(contentType.substr(0, contentType.find(';')));
  static constexpr std::array<std::string_view, 4> kAccepted = {"application/json", "text/json", "text/javascript",
                                                                "text/html"};
  for (std::string_view accepted : kAccepted) {
    if (media.size() == accepted.size() && strncasecmp(media.data(), accepted.data(), accepted.size()) == 0) {
      return true;
    }
  }
  return false;
}

ReplyOutcome readReply(const RawReply& reply, Envelope envelope) {
  if (!reply.received) return transportError(reply.transportError.empty() ? "no reply" : reply.transportError);

  if (envelope != Envelope::synchronous) {
    if (reply.status < 200 || reply.status > 299) return transportError("status " + std::to_string(reply.status));
    // Without a content type only a blank body passes, so a JSON body that carries no type is
    // refused.
    bool typeAllowed = reply.contentType ? isAcceptedContentType(*reply.contentType) : isBlank(reply.body);
    if (!typeAllowed) return transportError("content type " + reply.contentType.value_or("(none)"));
  }

  if (platform::jsonNestsDeeperThan(reply.body, kMaxReplyDepth)) {
    return transportError("body nested deeper than " + std::to_string(kMaxReplyDepth) + " levels");
  }

  // A blank body, and for the synchronous request any body that is not JSON, reads
  // as nothing: an empty object has the same fields.
  platform::Json document = platform::Json::object();
  if (!isBlank(reply.body)) {
    // Parsing without exceptions yields a discarded value on bad JSON; for the synchronous
    // envelope the document then stays the empty object.
    platform::Json decoded = platform::Json::parse(reply.body, nullptr, false);
    if (decoded.is_discarded()) {
      if (envelope != Envelope::synchronous) return transportError("body is not JSON");
    } else if (!decoded.is_object()) {
      return transportError("body is not a JSON object");
    } else {
      document = std::move(decoded);
    }
  }
  json::changeTypeInPlace(document);

  ReplyOutcome outcome;
  if (envelope == Envelope::positioning) {
    // The positioning envelope always sets a message: 10001 gives the success text, 10002 its own
    // failure text, and any other code gets the remaining text, including a missing code read as
    // 0.
    outcome.code = readCode(field(document, "result"));
    outcome.root = takeField(document, "data");
    if (outcome.code == 10001) {
      outcome.kind = ReplyKind::success;
      outcome.message = "成功";
    } else {
      outcome.kind = ReplyKind::failure;
      outcome.message = outcome.code == 10002 ? "设备错误" : "数据为空";
    }
    return outcome;
  }

  outcome.code = readCode(field(document, "resultCode"));
  outcome.message = readMessage(field(document, "message"));
  outcome.root = takeField(document, "root");
  // -1 is an expiry only for the main envelope; for the synchronous one it is not 1, so it falls
  // through to failure.
  if (outcome.code == -1 && envelope == Envelope::main) {
    outcome.kind = ReplyKind::expired;
  } else if (outcome.code == 1) {
    outcome.kind = ReplyKind::success;
  } else {
    outcome.kind = ReplyKind::failure;
    // Only a message that is present but empty gets the fixed text; a missing message stays
    // absent.
    if (outcome.message && outcome.message->empty()) outcome.message = "服务器异常";
  }
  return outcome;
}

}  // namespace net
