// The nickname screen: its length checks in UTF-16 code units, the request escaped
// twice, and what follows a success, a refusal and a lost connection.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ProfileKit.h"
#include "ToastCases.h"
#include "account/ChangNickNameViewController.h"
#include "core/PercentEscape.h"

namespace {

using apptest::AppHarness;
using namespace accounttest;
using platform::ScriptedReply;

const std::string kSave = "/Safe_modUserInfo.do";
// The nickname field is found by its test id.
const platform::reader::Locator kField = platform::reader::Locator::withTestId("nickname");

// Opens the profile, then its nickname row; the profile is then index 1 of the navigation stack,
// which the save test relies on.
std::shared_ptr<ChangNickNameViewController> openNickname(AppHarness& app, const platform::Json& record) {
  openProfile(app, record);
  app.selectRow("昵称");
  return topAs<ChangNickNameViewController>(app);
}

struct CheckCase {
  const char* what;
  std::string text;
  // A null refusal means the check passes and a request is sent.
  const char* refusal;  // none: the text is sent
};

TEST(Nickname, CountsUtf16UnitsAndSendsOnlyOneToTen) {
  // U+1F600 is a surrogate pair in UTF-16, so 8 letters plus it make 10 units and pass, while 9
  // letters plus it make 11 and are refused.
  const std::string astral = "\U0001F600";  // two UTF-16 units
  const CheckCase cases[] = {
      {"empty", "", "请输入昵称"},
      {"ten letters", "abcdefghij", nullptr},
      {"eleven letters", "abcdefghijk", "昵称不能超过10位"},
      {"ten Chinese characters", "一二三四五六七八九十", nullptr},
      {"eight letters and an emoji", "abcdefgh" + astral, nullptr},
      {"nine letters and an emoji", "abcdefghi" + astral, "昵称不能超过10位"},
      {"only spaces", "   ", nullptr},
  };
  AppHarness app;
  auto screen = openNickname(app, apptest::teacherRecord());
  // Every text that passes gets the failure "未保存", so the stored nickname is still "林老师" at the
  // end.
  app.server().reply(kSave, ScriptedReply::json(apptest::failureReply("未保存")));
  // Requests sent so far; each passing case waits for the sent-th request, and refused cases must
  // leave the count where it was.
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.type(kField, c.text);
    app.tapRightBarItem("保存");
    if (c.refusal) {
      expectToastOver(app, c.refusal, screen->view());
    } else {
      waitForToast(app, kSave, ++sent);
      expectToastOver(app, "未保存", screen->view());
      // paramsSentTo decodes once, so the text escaped twice on the wire comes back escaped
      // exactly once.
      EXPECT_EQ(paramsSentTo(app, kSave).back().at("teacher_nickname"), platform::escapeForURL(c.text));
    }
    EXPECT_EQ(app.countOf(kSave), sent);
    EXPECT_EQ(app.topScreen(), screen);
  }
  EXPECT_EQ(app.app().userInfo->teacher_nickname, "林老师");
}

struct SaveCase {
  const char* role;
  platform::Json record;
  const char* query;
};

// The record, the profile's row and the Me header take the typed text, unescaped.
TEST(Nickname, ASavedNicknameReachesTheServerEscapedTwiceAndShowsEverywhere) {
  // "小 林" percent-escaped twice: the space becomes %20 and then %2520, and each % of the first
  // pass becomes %25. The key is teacher_nickname for the teacher and directer_nickname for the
  // director.
  const SaveCase cases[] = {
      {"teacher", apptest::teacherRecord(), "teacher_nickname=%25E5%25B0%258F%2520%25E6%259E%2597"},
      {"director", apptest::directorRecord(), "directer_nickname=%25E5%25B0%258F%2520%25E6%259E%2597"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    AppHarness app;
    auto screen = openNickname(app, c.record);
    auto profile =
        std::dynamic_pointer_cast<UserInfoViewController>(screen->navigationController()->viewControllers().at(1));
    ASSERT_TRUE(profile);
    app.server().reply(
        kSave, ScriptedReply::json(apptest::successReply(nullptr, "昵称已修改")).after(std::chrono::milliseconds(150)));
    app.type(kField, "小 林");
    app.tapRightBarItem("保存");
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "正在修改用户信息...");

    waitForToast(app, kSave);
    // On success the nickname screen pops back to the profile, and the toast sits over the window,
    // not over the popped screen's view.
    EXPECT_EQ(app.topScreen(), profile);
    expectToastOver(app, "昵称已修改", app.app().window);
    ASSERT_EQ(app.server().requestsTo(kSave).size(), 1u);
    EXPECT_EQ(app.server().requestsTo(kSave)[0].rawQuery, c.query);
    const auto& user = *app.app().userInfo;
    // roleType "2" reads teacher_nickname; any other role reads directer_nickname.
    EXPECT_EQ(user.roleType == "2" ? user.teacher_nickname : user.directer_nickname, "小 林");
    EXPECT_EQ(valueRow(*profile, 0).tf->text(), "小 林");

    app.tapLeftBarItem();
    EXPECT_EQ(topAs<MyTableViewController>(app)->nickname->text(), "小 林");
  }
}

TEST(Nickname, ARefusalOrALostConnectionKeepsTheScreenAndTheOldNickname) {
  // Each case pairs a reply, either a refusal carrying this message or a dropped connection, with
  // the toast it should give.
  const auto cases = apptest::refusedOrCutOff("昵称已被使用");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto screen = openNickname(app, apptest::teacherRecord());
    bool heard = false;
    // The screen's nickName callback must not fire when the save fails.
    screen->nickName = [&heard](const std::string&) { heard = true; };
    app.server().reply(kSave, c.reply);
    app.type(kField, "新昵称");
    app.tapRightBarItem("保存");
    waitForToast(app, kSave);
    expectToastOver(app, c.toast, screen->view());
    EXPECT_EQ(app.topScreen(), screen);
    EXPECT_EQ(screen->tf->text(), "新昵称");
    EXPECT_EQ(app.app().userInfo->teacher_nickname, "林老师");
    EXPECT_FALSE(heard);
  }
}

}  // namespace
