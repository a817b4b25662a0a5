#include "NoticeKit.h"

#include <gtest/gtest.h>

#include "classnews/NoticeCells.h"
#include "model/NewCount.h"
#include "reader/Locator.h"

namespace noticetest {

using platform::Json;

Json notice(const std::string& id, const std::string& content, const std::string& read, const std::string& title,
            const std::string& time) {
  return Json{{"notice_id", id},     {"title", title},           {"content", content},   {"publish_time", time},
              {"publisher_id", "2001"}, {"publisher_name", "陈淑兰"}, {"read_yes_no", read}};
}

Json receipt(const std::string& id, const std::string& name, const std::string& read) {
  return Json{{"ID", id}, {"notice_id", "9001"}, {"read_yes_no", read},
              {"role_type", "2"}, {"sendee_id", "s" + id}, {"sendee_name", name}};
}

std::vector<Role> bothRoles() {
  return {{"teacher", apptest::teacherRecord(), true}, {"director", apptest::directorRecord(), false}};
}

std::vector<FailedLoad> failedLoads() {
  return {{"a refusal", platform::ScriptedReply::json(apptest::failureReply("服务器忙")), "服务器忙"},
          {"a lost connection", platform::ScriptedReply::dropped(), "连接超时,请稍后再试"}};
}

platform::ScriptedReply rowsReply(const Json& rows) {
  return platform::ScriptedReply::json(apptest::successReply(rows));
}

std::shared_ptr<InformViewController> openNotices(apptest::AppHarness& app, const Json& record,
                                                  const std::string& unread) {
  app.server().reply(kCountPath, rowsReply(Json::array({Json{{"sumcolumn", unread}}})));
  app.server().setDefaultReply(rowsReply(Json::array()));
  apptest::launchSignedIn(app, record);
  EXPECT_TRUE(app.waitForRequests(kCountPath));
  EXPECT_TRUE(app.runUntil([&] { return NewCount::share().sumcolumn == unread; }));
  app.tap("通知");
  auto screen = std::dynamic_pointer_cast<InformViewController>(app.topScreen());
  EXPECT_TRUE(screen) << "the notices are on top";
  return screen;
}

void showPage(apptest::AppHarness& app, const std::string& pagesTestId, const std::string& title) {
  using platform::reader::Locator;
  app.tap(Locator::withText(title).within(Locator::withTestId(pagesTestId)));
  app.advance(500);
}

std::string envelopeOf(const apptest::AppHarness& app, const std::string& content) {
  for (const auto& element : app.read().elements) {
    if (element.kind != platform::reader::ElementKind::row) continue;
    auto cell = std::dynamic_pointer_cast<FromTableViewCell>(element.view);
    if (!cell || cell->content->text() != content) continue;
    const auto& image = cell->xingfeng->image();
    return image ? image->name : "";
  }
  return "";
}

std::string toast(const apptest::AppHarness& app) {
  auto hud = app.hud();
  return hud ? hud->text : "";
}

std::string unreadCounter() { return NewCount::share().sumcolumn.value_or("(unset)"); }

}  // namespace noticetest
