#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Endpoints.h"
#include "NoticeRecipients.h"
#include "PostedValues.h"
#include "core/Utf8.h"

namespace sampleserver {
namespace {

constexpr const char* kUnread = "2";
constexpr const char* kRead = "1";
constexpr std::size_t kTitleCharacters = 15;
constexpr const char* kNoSuchNotice = "通知不存在";

// The receipt of `notice` that is the user's own; none when the notice was not sent to them.
Json* receiptOf(Json& notice, const Json& user) {
  const std::string id = userIdOf(user);
  const std::string role = textOf(user, "roleType");
  for (Json& receipt : notice.at("receipts")) {
    if (textOf(receipt, "sendee_id") == id && textOf(receipt, "role_type") == role) return &receipt;
  }
  return nullptr;
}

bool sentBy(const Json& notice, const Json& user) { return textOf(notice, "publisher_id") == userIdOf(user); }

Json* noticeById(SampleState& state, const std::string& noticeId) {
  for (Json& notice : state.data.notices) {
    if (textOf(notice, "notice_id") == noticeId) return &notice;
  }
  return nullptr;
}

// A notice as the lists return it, without its receipts.
Json listRow(const Json& notice) {
  Json row = notice;
  row.erase("receipts");
  return row;
}

// One row whose "sumcolumn" counts the notices the user has received and not read.
Reply noReadNoticeCount(SampleState& state, const Json& user) {
  std::size_t unread = 0;
  for (Json& notice : state.data.notices) {
    const Json* receipt = receiptOf(notice, user);
    if (receipt && textOf(*receipt, "read_yes_no") == kUnread) ++unread;
  }
  return success(Json::array({Json{{"sumcolumn", std::to_string(unread)}}}));
}

// "Notify_getReceiveNoticeList.do": the notices sent to the user, newest first, each
// with the user's own read state.
Reply receivedNotices(SampleState& state, const Json& user) {
  Json rows = Json::array();
  for (Json& notice : state.data.notices) {
    const Json* receipt = receiptOf(notice, user);
    if (!receipt) continue;
    Json row = listRow(notice);
    row["read_yes_no"] = textOf(*receipt, "read_yes_no");
    rows.push_back(std::move(row));
  }
  return success(std::move(rows));
}

// "Notify_getNoticeList.do": the notices the user sent, newest first.
Reply sentNotices(const SampleState& state, const Json& user) {
  Json rows = Json::array();
  for (const Json& notice : state.data.notices) {
    if (sentBy(notice, user)) rows.push_back(listRow(notice));
  }
  return success(std::move(rows));
}

// "Notify_updateRead.do": the user has read a notice sent to them.
Reply markRead(SampleState& state, const Query& query, const Json& user) {
  Json* notice = noticeById(state, parameter(query, "notice_id"));
  Json* receipt = notice ? receiptOf(*notice, user) : nullptr;
  if (!receipt) return refusal(kNoSuchNotice);
  (*receipt)["read_yes_no"] = kRead;
  return Reply{1, "操作成功", std::nullopt};
}

// "Notify_getReceiptList.do": who has ("1") or has not ("2") read a notice the user sent.
Reply receipts(SampleState& state, const Query& query, const Json& user) {
  const std::string noticeId = parameter(query, "notice_id");
  const Json* notice = noticeById(state, noticeId);
  if (!notice || !sentBy(*notice, user)) return refusal(kNoSuchNotice);
  const std::string wanted = parameter(query, "read_yes_no");
  Json rows = Json::array();
  for (const Json& receipt : notice->at("receipts")) {
    if (textOf(receipt, "read_yes_no") != wanted) continue;
    Json row = receipt;
    row["notice_id"] = noticeId;
    rows.push_back(std::move(row));
  }
  return success(std::move(rows));
}

// The title the lists show: the text's first characters.
std::string titleOf(const std::string& content) {
  std::string title;
  std::size_t pos = 0;
  for (std::size_t count = 0; pos < content.size() && count < kTitleCharacters; ++count) {
    const char32_t code = platform::decodeNextCodePoint(content, pos);
    if (code == U'\n') break;
    platform::appendUtf8(title, code);
  }
  return title;
}

// One more than the largest receipt id of any notice.
long long firstFreeReceiptId(const Json& notices) {
  Json all = Json::array();
  for (const Json& notice : notices) {
    for (const Json& receipt : notice.at("receipts")) all.push_back(receipt);
  }
  return std::stoll(nextId(all, "ID"));
}

// Saves a notice from the user to `recipients`, newest first, each receipt unread.
Reply publish(SampleState& state, const Json& user, const std::string& content,
              const std::vector<NoticeRecipient>& recipients) {
  if (content.empty()) return refusal("请输入通知内容");
  if (recipients.empty()) return refusal("请选择接收人");
  Json& notices = state.data.notices;
  long long receiptId = firstFreeReceiptId(notices);
  Json receiptRows = Json::array();
  for (const auto& person : recipients) {
    receiptRows.push_back(Json{{"ID", std::to_string(receiptId++)},
                               {"sendee_id", person.id},
                               {"sendee_name", person.name},
                               {"role_type", person.role},
                               {"read_yes_no", kUnread}});
  }
  const bool teacher = textOf(user, "roleType") == "2";
  notices.insert(notices.begin(), Json{{"notice_id", nextId(notices, "notice_id")},
                                       {"title", titleOf(content)},
                                       {"content", content},
                                       {"publish_time", now()},
                                       {"publisher_id", userIdOf(user)},
                                       {"publisher_name", textOf(user, teacher ? "teacher_name" : "directer_name")},
                                       {"receipts", std::move(receiptRows)}});
  return Reply{1, "发布成功", std::nullopt};
}

// "Notify_addNotice.do": a notice to the students and staff named.
Reply addNotice(SampleState& state, const Query& query, const Json& user) {
  const auto recipients =
      namedRecipients(state.data, user, postedText(query, "sendee_id"), postedText(query, "sendee_name"));
  if (!recipients) return refusal("接收人不存在");
  return publish(state, user, postedText(query, "content"), *recipients);
}

// "Notify_fullNotice.do": a notice to the whole school.
Reply fullNotice(SampleState& state, const Query& query, const Json& user) {
  if (parameter(query, "full_notice") != "1") return refusal("请选择接收人");
  return publish(state, user, postedText(query, "content"), wholeSchool(state.data, user));
}

}  // namespace

void addNotifyEndpoints(EndpointTable& table, SampleState& state) {
  const auto add = [&](const char* name, Reply (*handler)(SampleState&, const Query&, const Json&)) {
    table.addSignedIn(name, [&state, handler](const Query& query, const Session& session) {
      return handler(state, query, state.userOf(session));
    });
  };
  add("Notify_getNoReadNoticeList.do", [](SampleState& s, const Query&, const Json& user) { return noReadNoticeCount(s, user); });
  add("Notify_getReceiveNoticeList.do", [](SampleState& s, const Query&, const Json& user) { return receivedNotices(s, user); });
  add("Notify_getNoticeList.do", [](SampleState& s, const Query&, const Json& user) { return sentNotices(s, user); });
  add("Notify_updateRead.do", markRead);
  add("Notify_getReceiptList.do", receipts);
  add("Notify_addNotice.do", addNotice);
  add("Notify_fullNotice.do", fullNotice);
}

}  // namespace sampleserver
