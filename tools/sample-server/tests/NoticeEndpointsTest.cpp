// Notices on the sample server over real HTTP: a notice sent by one account reaches
// the other's inbox, read marking moves the receipts and the unread count, and only
// the sender sees the receipts.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunningSampleServer.h"

namespace sampleserver {
namespace {

class NoticeEndpointsTest : public RunningSampleServer {
 protected:
  // The count is read as text from the first row's "sumcolumn"; callers either compare it as a
  // string or convert it with std::stoi.
  std::string unreadCount(const std::string& session) {
    return get("Notify_getNoReadNoticeList.do", {}, session)["root"][0].value("sumcolumn", "");
  }
  std::vector<std::string> receiptNames(const std::string& session, const std::string& noticeId,
                                        const std::string& state) {
    // This is the sender's view of one notice's receipts, filtered by read state. The tests use
    // "1" for read and "2" for unread, as the inbox row's own read_yes_no shows.
    const Json reply = get("Notify_getReceiptList.do", {{"notice_id", noticeId}, {"read_yes_no", state}}, session);
    EXPECT_EQ(reply.value("resultCode", 0), 1) << reply.dump();
    std::vector<std::string> names;
    // Names come back in the server's row order, so callers compare whole vectors in that order.
    for (const Json& row : reply["root"]) names.push_back(row.value("sendee_name", ""));
    return names;
  }
};

TEST_F(NoticeEndpointsTest, ADirectorsNoticeReachesTheTeacherWhoseReadingShowsInTheReceipts) {
  const std::string director = sessionOf(kDirectorPhone, "3");
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  // The count is taken before sending, so the later checks are relative to whatever the data
  // already holds. With 2 here, 3 is expected after delivery and 2 again after reading.
  const std::string before = unreadCount(teacher);

  // Escaped once by the composer; the director's role goes with every recipient.
  const Json sent = get("Notify_addNotice.do",
                        {{"content", "%E6%98%8E%E5%A4%A9%E5%BC%80%E4%BC%9A%20%26%20%E5%9F%B9%E8%AE%AD"},
                         {"sendee_id", "50201%2C1001"},
                         {"sendee_name", "%E9%BB%84%E4%BF%8A%E7%86%99%2C%E6%9E%97%E6%99%93%E9%9B%AF"},
                         {"role_type", "3,3"}},
                        director);
  // This is fatal because every later step needs the notice to exist.
  ASSERT_EQ(sent.value("resultCode", 0), 1) << sent.dump();
  EXPECT_EQ(sent.value("message", ""), "发布成功");

  // With read_yes_no "1" this list gives the director's sent notices. Row 0 is taken as the one
  // just sent, so the list must put the newest first.
  const Json outbox = get("Notify_getNoticeList.do", {{"read_yes_no", "1"}}, director)["root"];
  ASSERT_FALSE(outbox.empty());
  EXPECT_EQ(outbox[0].value("content", ""), "明天开会 & 培训");
  EXPECT_EQ(outbox[0].value("publisher_name", ""), "陈淑兰");
  // The sent list leaves the stored receipts out; they are reached only through the receipt list.
  EXPECT_FALSE(outbox[0].contains("receipts"));
  const std::string noticeId = outbox[0].value("notice_id", "");

  const Json inbox = get("Notify_getReceiveNoticeList.do", {}, teacher)["root"];
  ASSERT_FALSE(inbox.empty());
  EXPECT_EQ(inbox[0].value("notice_id", ""), noticeId);
  // The teacher's copy starts unread.
  EXPECT_EQ(inbox[0].value("read_yes_no", ""), "2");
  EXPECT_EQ(unreadCount(teacher), std::to_string(std::stoi(before) + 1));
  // Both recipients start under unread, in the order their ids were sent, and nobody is under read
  // yet.
  EXPECT_EQ(receiptNames(director, noticeId, "2"), (std::vector<std::string>{"黄俊熙", "林晓雯"}));
  EXPECT_TRUE(receiptNames(director, noticeId, "1").empty());

  // Reading twice must not count twice. The second call still succeeds, and the count only falls
  // back to its starting value, for example from 3 back to 2, never to 1.
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(get("Notify_updateRead.do", {{"notice_id", noticeId}}, teacher).value("resultCode", 0), 1);
  }
  EXPECT_EQ(unreadCount(teacher), before);
  // Only the reader's receipt moves to read; the other recipient stays unread.
  EXPECT_EQ(receiptNames(director, noticeId, "1"), std::vector<std::string>{"林晓雯"});
  EXPECT_EQ(receiptNames(director, noticeId, "2"), std::vector<std::string>{"黄俊熙"});
  // The row is fetched whole to check fields other than the name.
  const Json receipt =
      get("Notify_getReceiptList.do", {{"notice_id", noticeId}, {"read_yes_no", "1"}}, director)["root"][0];
  EXPECT_EQ(receipt.value("role_type", ""), "2") << "the recipient's own role";
  EXPECT_EQ(receipt.value("notice_id", ""), noticeId);
}

TEST_F(NoticeEndpointsTest, AWholeSchoolNoticeGoesToEveryFamilyAndTeacherButTheSender) {
  const std::string director = sessionOf(kDirectorPhone, "3");
  // The whole-school send takes no recipient list. The "1" flag is what chooses the recipients,
  // and the same call without it is refused in the next test.
  const Json sent = get("Notify_fullNotice.do", {{"content", "%E6%94%BE%E5%81%87"}, {"full_notice", "1"}}, director);
  ASSERT_EQ(sent.value("resultCode", 0), 1) << sent.dump();
  // With no read filter, the first row is again taken as the newest notice.
  const std::string noticeId = get("Notify_getNoticeList.do", {}, director)["root"][0].value("notice_id", "");
  const auto unread = receiptNames(director, noticeId, "2");
  // There must be more than 70 unread receipts, with the teacher among them and the sender not.
  EXPECT_GT(unread.size(), 70u);
  EXPECT_NE(std::find(unread.begin(), unread.end(), "林晓雯"), unread.end());
  EXPECT_EQ(std::find(unread.begin(), unread.end(), "陈淑兰"), unread.end());
  EXPECT_EQ(get("Notify_getReceiveNoticeList.do", {}, sessionOf(kTeacherPhone, "2"))["root"][0].value("content", ""),
            "放假");
}

TEST_F(NoticeEndpointsTest, RefusesUnknownRecipientsEmptyNoticesAndOtherPeoplesNotices) {
  const std::string director = sessionOf(kDirectorPhone, "3");
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  // Each request runs while the array is built, so all eight are sent before any is checked. Each
  // message also serves as the trace text for its case.
  const std::pair<Json, const char*> refused[] = {
      {get("Notify_addNotice.do", {{"content", "x"}, {"sendee_id", "424242"}, {"sendee_name", "x"}}, director),
       "接收人不存在"},
      {get("Notify_addNotice.do", {{"content", "x"}, {"sendee_id", "1001%2C50201"}, {"sendee_name", "x"}}, director),
       "接收人不存在"},
      {get("Notify_addNotice.do", {{"content", "x"}}, director), "请选择接收人"},
      {get("Notify_addNotice.do", {{"sendee_id", "1001"}, {"sendee_name", "x"}}, director), "请输入通知内容"},
      {get("Notify_fullNotice.do", {{"content", "x"}}, director), "请选择接收人"},
      {get("Notify_updateRead.do", {{"notice_id", "9004"}}, teacher), "通知不存在"},
      {get("Notify_updateRead.do", {{"notice_id", "nope"}}, teacher), "通知不存在"},
      {get("Notify_getReceiptList.do", {{"notice_id", "9001"}, {"read_yes_no", "1"}}, teacher), "通知不存在"},
  };
  for (const auto& [reply, message] : refused) {
    // A default of -9 keeps a reply with no resultCode from passing as 0.
    EXPECT_EQ(reply.value("resultCode", -9), 0) << message;
    EXPECT_EQ(reply.value("message", ""), message);
  }
  // An unknown session answers -1, not the 0 of the refusals above.
  EXPECT_EQ(get("Notify_getReceiveNoticeList.do", {}, "not-a-session").value("resultCode", 0), -1);
}

}  // namespace
}  // namespace sampleserver
