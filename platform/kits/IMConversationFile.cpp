#include "kits/IMConversationFile.h"

#include <array>
#include <cstdio>
#include <deque>
#include <utility>

#include "core/Digest.h"
#include "core/Json.h"
#include "core/JsonLimits.h"

namespace platform {
namespace {

// The longest name a file may have, with room for ".json" and a write's ".part" suffix.
constexpr std::size_t kLongestName = 200;

template <class Enum, std::size_t N>
using Names = std::array<std::pair<Enum, const char*>, N>;

constexpr Names<IMMessageDirection, 2> kDirections{{{IMMessageDirection::send, "send"},
                                                    {IMMessageDirection::receive, "receive"}}};
constexpr Names<IMSentStatus, 4> kStatuses{{{IMSentStatus::sending, "sending"},
                                            {IMSentStatus::sent, "sent"},
                                            {IMSentStatus::failed, "failed"},
                                            {IMSentStatus::received, "received"}}};
constexpr Names<IMMessageKind, 4> kKinds{{{IMMessageKind::text, "text"},
                                          {IMMessageKind::image, "image"},
                                          {IMMessageKind::voice, "voice"},
                                          {IMMessageKind::contactNotification, "contact"}}};

template <class Enum, std::size_t N>
const char* nameOf(const Names<Enum, N>& names, Enum value) {
  for (const auto& [each, name] : names) {
    if (each == value) return name;
  }
  return names.front().second;
}

template <class Enum, std::size_t N>
std::optional<Enum> valueOf(const Names<Enum, N>& names, const Json& text) {
  if (!text.is_string()) return std::nullopt;
  for (const auto& [each, name] : names) {
    if (text.get<std::string>() == name) return each;
  }
  return std::nullopt;
}

// A field of `object` that is a string, or none.
std::optional<std::string> stringField(const Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// A field of `object` that is a whole number in 64 bits with a sign, or none.
std::optional<std::int64_t> numberField(const Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
    return std::nullopt;
  }
  return found->get<std::int64_t>();
}

std::optional<IMMessage> decodeMessage(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  const auto direction = valueOf(kDirections, item.value("direction", Json()));
  const auto status = valueOf(kStatuses, item.value("status", Json()));
  const auto kind = valueOf(kKinds, item.value("kind", Json()));
  auto sender = stringField(item, "sender");
  auto text = stringField(item, "text");
  auto source = stringField(item, "source");
  const auto sentTime = numberField(item, "sentTime");
  if (!direction || !status || !kind || !sender || !text || !source || !sentTime) return std::nullopt;
  IMMessage message;
  message.direction = *direction;
  message.status = *status;
  message.kind = *kind;
  message.senderUserId = std::move(*sender);
  message.text = std::move(*text);
  message.sourceUserId = std::move(*source);
  message.sentTime = *sentTime;
  return message;
}

std::optional<IMConversationStore::Kept> decodeConversation(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  const auto type = numberField(item, "type");
  auto target = stringField(item, "target");
  const auto unread = numberField(item, "unread");
  auto messages = item.find("messages");
  if (!type || !target || !unread || *unread < 0 || *unread > INT32_MAX || messages == item.end() ||
      !messages->is_array() || *type < INT32_MIN || *type > INT32_MAX) {
    return std::nullopt;
  }
  IMConversationStore::Kept kept{static_cast<int>(*type), std::move(*target), {}, static_cast<int>(*unread)};
  for (const Json& each : *messages) {
    auto message = decodeMessage(each);
    if (!message) return std::nullopt;
    kept.messages.push_back(std::move(*message));
  }
  return kept;
}

}  // namespace

std::filesystem::path conversationFile(const std::filesystem::path& documents, const std::string& userId) {
  std::string name;
  for (unsigned char c : userId) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (plain) {
      name += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      name += escaped;
    }
  }
  if (name.size() > kLongestName) name = sha256Hex(userId);
  return documents / "im" / (name + ".json");
}

std::string encodeConversations(const std::vector<IMConversationStore::Kept>& conversations) {
  Json list = Json::array();
  for (const auto& kept : conversations) {
    Json messages = Json::array();
    for (const IMMessage& message : kept.messages) {
      messages.push_back({{"direction", nameOf(kDirections, message.direction)},
                          {"status", nameOf(kStatuses, message.status)},
                          {"sender", message.senderUserId},
                          {"text", message.text},
                          {"kind", nameOf(kKinds, message.kind)},
                          {"source", message.sourceUserId},
                          {"sentTime", message.sentTime}});
    }
    list.push_back({{"type", kept.conversationType},
                    {"target", kept.targetId},
                    {"unread", kept.unread},
                    {"messages", std::move(messages)}});
  }
  // A text the app was given may hold bytes that are no UTF-8: they are kept replaced.
  return Json{{"conversations", std::move(list)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<KeptConversations> decodeConversations(std::string_view text) {
  // Its own depth only: a file that nests deeper is none of ours, and would overflow the stack.
  if (jsonNestsDeeperThan(text, 5)) return std::nullopt;
  // Each conversation is decoded as soon as it is read and left out of the parsed
  // document, and only the newest ones are held: a file of a great many conversations
  // costs the time to read it, not the memory of all of them.
  KeptConversations kept;
  std::deque<IMConversationStore::Kept> newest;
  bool inList = false;   // inside the "conversations" list
  bool listKey = false;  // the root's key just read is "conversations"
  bool wrongShape = false;
  auto take = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 1 && event == Json::parse_event_t::key) listKey = parsed == "conversations";
    if (depth == 1 && event == Json::parse_event_t::array_start) inList = listKey;
    if (depth == 1 && event == Json::parse_event_t::array_end) inList = false;
    if (!inList || depth != 2 || event != Json::parse_event_t::object_end) return true;
    auto conversation = decodeConversation(parsed);
    if (!conversation) {
      wrongShape = true;
      return false;
    }
    ++kept.listed;
    newest.push_back(std::move(*conversation));
    if (newest.size() > IMConversationStore::kConversationsKept) newest.pop_front();
    return false;
  };
  Json json = Json::parse(text, take, false);
  if (wrongShape || json.is_discarded() || !json.is_object()) return std::nullopt;
  auto list = json.find("conversations");
  // Every entry read as a conversation has left the list: what stays is of another shape.
  if (list == json.end() || !list->is_array() || !list->empty()) return std::nullopt;
  kept.conversations.assign(std::make_move_iterator(newest.begin()), std::make_move_iterator(newest.end()));
  return kept;
}

}  // namespace platform
