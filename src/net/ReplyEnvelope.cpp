#include "net/ReplyEnvelope.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <strings.h>

#include "core/TrimSpaces.h"
#include "net/json.h"

namespace net {
namespace {

using platform::trimSpaces;

bool isBlank(std::string_view body) { return trimSpaces(body).empty(); }

// Counts opening and closing brackets outside strings; whether the body is JSON at
// all is the reader's question.
bool nestsDeeperThan(std::string_view body, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

ReplyOutcome transportError(std::string problem) {
  ReplyOutcome outcome;
  outcome.kind = ReplyKind::transportError;
  outcome.problem = std::move(problem);
  return outcome;
}

bool fitsCode(long long value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// None when the value is not a whole number within 32 bits.
std::optional<std::int32_t> readCode(const platform::Json* value) {
  if (value == nullptr || value->is_null()) return 0;
  switch (value->type()) {
    case platform::Json::value_t::boolean:
      return value->get<bool>() ? 1 : 0;
    case platform::Json::value_t::number_integer: {
      auto n = value->get<std::int64_t>();
      if (!fitsCode(n)) return std::nullopt;
      return static_cast<std::int32_t>(n);
    }
    case platform::Json::value_t::number_unsigned: {
      auto n = value->get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
      return static_cast<std::int32_t>(n);
    }
    case platform::Json::value_t::number_float: {
      double d = value->get<double>();
      if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<std::int32_t>::min() ||
          d > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return static_cast<std::int32_t>(d);
    }
    case platform::Json::value_t::string: {
      std::string_view text = trimSpaces(value->get_ref<const std::string&>());
      if (text.empty()) return 0;
      if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
      }
      long long n = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (error != std::errc() || end != text.data() + text.size() || !fitsCode(n)) return std::nullopt;
      return static_cast<std::int32_t>(n);
    }
    default:
      return std::nullopt;
  }
}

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

platform::Json takeField(platform::Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? platform::Json() : std::move(*it);
}

}  // namespace

bool isAcceptedContentType(std::string_view contentType) {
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
    bool typeAllowed = reply.contentType ? isAcceptedContentType(*reply.contentType) : isBlank(reply.body);
    if (!typeAllowed) return transportError("content type " + reply.contentType.value_or("(none)"));
  }

  if (nestsDeeperThan(reply.body, kMaxReplyDepth)) {
    return transportError("body nested deeper than " + std::to_string(kMaxReplyDepth) + " levels");
  }

  // A blank body, and for the synchronous request any body that is not JSON, reads
  // as nothing: an empty object has the same fields.
  platform::Json document = platform::Json::object();
  if (!isBlank(reply.body)) {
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
    auto code = readCode(field(document, "result"));
    if (!code) return transportError("\"result\" is not a 32-bit whole number");
    outcome.code = *code;
    outcome.root = takeField(document, "data");
    if (*code == 10001) {
      outcome.kind = ReplyKind::success;
      outcome.message = "成功";
    } else {
      outcome.kind = ReplyKind::failure;
      outcome.message = *code == 10002 ? "设备错误" : "数据为空";
    }
    return outcome;
  }

  auto code = readCode(field(document, "resultCode"));
  if (!code) return transportError("\"resultCode\" is not a 32-bit whole number");
  outcome.code = *code;
  outcome.message = readMessage(field(document, "message"));
  outcome.root = takeField(document, "root");
  if (*code == -1 && envelope == Envelope::main) {
    outcome.kind = ReplyKind::expired;
  } else if (*code == 1) {
    outcome.kind = ReplyKind::success;
  } else {
    outcome.kind = ReplyKind::failure;
    if (outcome.message && outcome.message->empty()) outcome.message = "服务器异常";
  }
  return outcome;
}

}  // namespace net
