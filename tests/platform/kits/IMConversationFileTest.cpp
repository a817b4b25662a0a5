// The file of an account's conversations: its name from the user id, and what it keeps.
#include "kits/IMConversationFile.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Each id maps to a file under "/docs/im" with '.', '/', '\' and each byte of a non-ASCII
// character percent-escaped, so ".." or "../1001" cannot leave the folder and "1001.json" cannot
// name id "1001"'s file. Ids up to 200 characters keep their text; 201 get a fixed hex name
// instead.
TEST(IMConversationFile, EachUserIdNamesItsOwnFileInsideTheFolder) {
  struct Case {
    std::string userId;
    std::string name;
  };
  const Case cases[] = {
      {"1001", "1001.json"},
      {"t_1-A", "t_1-A.json"},
      {"..", "%2E%2E.json"},
      {"../1001", "%2E%2E%2F1001.json"},
      {"a/b\\c", "a%2Fb%5Cc.json"},
      {"1001.json", "1001%2Ejson.json"},
      {"王", "%E7%8E%8B.json"},
      {std::string(200, 'x'), std::string(200, 'x') + ".json"},
      {std::string(201, 'x'), "84a0678c90937f5dcf9994d5866668da6b995109c8ad845410559b48a4ecafed.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userId);
    EXPECT_EQ(conversationFile("/docs", c.userId), std::filesystem::path("/docs/im") / c.name);
  }
}

// Round-trips two conversations through encodeConversations and decodeConversations.
TEST(IMConversationFile, KeepsEveryFieldOfEveryMessageButItsId) {
  IMMessage contact(IMConversation::system, "s1", "p4", "");
  contact.kind = IMMessageKind::contactNotification;
  contact.sourceUserId = "p4";
  contact.sentTime = 1797062400000;
  IMMessage sent(IMConversation::privateChat, "p2", "t1", "您好\n\"引号\"");
  sent.direction = IMMessageDirection::send;
  sent.status = IMSentStatus::sent;
  // failed is copied from sent before sent gets messageId 7, so it differs only in status and
  // kind.
  IMMessage failed = sent;
  failed.status = IMSentStatus::failed;
  failed.kind = IMMessageKind::image;
  sent.messageId = 7;
  // The trailing 1 and 0 are the unread counts kept with each conversation.
  const std::vector<IMConversationStore::Kept> kept = {{IMConversation::system, "s1", {contact}, 1},
                                                       {IMConversation::privateChat, "p2", {sent, failed}, 0}};
  const auto file = decodeConversations(encodeConversations(kept));
  ASSERT_TRUE(file.has_value());
  // listed counts the conversations the file held.
  EXPECT_EQ(file->listed, 2u);
  const auto* back = &file->conversations;
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].targetId, "s1");
  EXPECT_EQ((*back)[0].unread, 1);
  const IMMessage& contactBack = (*back)[0].messages.at(0);
  EXPECT_EQ(contactBack.kind, IMMessageKind::contactNotification);
  EXPECT_EQ(contactBack.sourceUserId, "p4");
  // The sender comes from the constructor's third argument.
  EXPECT_EQ(contactBack.senderUserId, "p4");
  EXPECT_EQ(contactBack.sentTime, 1797062400000);
  // contact never set direction or status, so these are the values its construction gave, kept
  // through the file.
  EXPECT_EQ(contactBack.direction, IMMessageDirection::receive);
  EXPECT_EQ(contactBack.status, IMSentStatus::received);
  ASSERT_EQ((*back)[1].messages.size(), 2u);
  EXPECT_EQ((*back)[1].messages[0].text, "您好\n\"引号\"");
  // Although sent carried id 7, it comes back with 0.
  EXPECT_EQ((*back)[1].messages[0].messageId, 0) << "the store gives a restored message its id";
  EXPECT_EQ((*back)[1].messages[1].status, IMSentStatus::failed);
  EXPECT_EQ((*back)[1].messages[1].kind, IMMessageKind::image);
  EXPECT_EQ((*back)[1].messages[1].direction, IMMessageDirection::send);
}

}  // namespace
}  // namespace platform
