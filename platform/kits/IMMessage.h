#pragma once
// The instant-messaging kit's records: a message, a conversation as the kit keeps it,
// the conversation types and the connection's states.

#include <cstdint>
#include <string>
#include <utility>

namespace platform {

// The kit's conversation types.
namespace IMConversation {
constexpr int privateChat = 1;
constexpr int discussion = 2;
constexpr int group = 3;
constexpr int system = 6;
constexpr int appService = 7;
constexpr int publicService = 8;
}  // namespace IMConversation

// What a message holds. A contact notification (a request to become contacts) names
// the user it comes from in `sourceUserId`.
enum class IMMessageKind { text, image, voice, contactNotification };
enum class IMMessageDirection { send, receive };
// A sent message is `sending` until the relay confirms it (`sent`) or cannot be
// reached (`failed`); a received one is `received`.
enum class IMSentStatus { sending, sent, failed, received };

struct IMMessage {
  IMMessage() = default;
  // A received text message.
  IMMessage(int type, std::string target, std::string sender, std::string content)
      : conversationType(type), targetId(std::move(target)), senderUserId(std::move(sender)), text(std::move(content)) {}

  int conversationType = 0;
  // The conversation's other end: for a private conversation the other user's id,
  // whichever way the message went.
  std::string targetId;
  std::string senderUserId;
  std::string text;
  IMMessageKind kind = IMMessageKind::text;
  std::string sourceUserId;
  IMMessageDirection direction = IMMessageDirection::receive;
  IMSentStatus status = IMSentStatus::received;
  // The kit's own number for the message, given when the kit stores it (from 1).
  std::int64_t messageId = 0;
  // Milliseconds since 1970 as the relay stamped it; 0 when unknown.
  std::int64_t sentTime = 0;
};

// One conversation as the kit keeps it.
struct IMConversationRecord {
  int conversationType = 0;
  std::string targetId;
  IMMessage latest;
  int unreadCount = 0;
};

enum class IMConnectionStatus { unconnected, connecting, connected, networkUnavailable, tokenIncorrect };

}  // namespace platform
