// What a reply changes in the app happens even when the person has left its screen
// before it came: a changed phone still signs out, an accepted nickname still reaches
// the session, an uploaded avatar is still saved as the face.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "MeTabKit.h"
#include "ProfileKit.h"
#include "account/ChangNickNameViewController.h"
#include "account/SafetyViewController.h"
#include "kits/IMKit.h"
#include "media/ImagePicker.h"

namespace {

using apptest::AppHarness;
using namespace accounttest;
using platform::ScriptedReply;

// The replies below are delayed by this much, which gives the test time to leave the screen before
// they arrive.
constexpr std::chrono::milliseconds kSlowReply{300};

bool signInShown(AppHarness& app) { return app.exists(platform::reader::Locator::withText("登录")); }

TEST(LeftBeforeReply, AnAcceptedPhoneChangeSignsOutAfterThePersonWentBack) {
  AppHarness app;
  launchOnMeTab(app, apptest::teacherRecord());
  app.selectRow("安全中心");
  app.server().reply("/Safe_modPhoneNumber.do",
                     ScriptedReply::json(apptest::successReply(nullptr, "更换成功")).after(kSlowReply));
  app.type("请输入新手机号码", "13900000009");
  app.type("请输入验证码", "1234");
  app.tap("确定");
  app.tapLeftBarItem();
  EXPECT_EQ(app.title(), "我的");

  // The reply arrives after the person is back on the Me tab, and the test allows up to 5 s for
  // the sign-in screen to show.
  ASSERT_TRUE(app.runUntil([&] { return signInShown(app); }, 5000)) << app.screenText();
  platform::IMKit::shared().waitUntilIdle();
  const auto calls = platform::IMKit::shared().callTexts();
  // At least three IM calls must have been made, and the last one must be logout.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.back(), "logout");
  ASSERT_TRUE(app.hud());
  // The toast text expected here differs from the reply's message.
  EXPECT_EQ(app.hud()->text, "修改成功");
  app.advance(1000);
}

TEST(LeftBeforeReply, AnAcceptedNicknameReachesTheSessionAndTheMenuWithoutPoppingItsOpener) {
  AppHarness app;
  openProfile(app, apptest::teacherRecord());
  app.selectRow("昵称");
  auto nickname = topAs<ChangNickNameViewController>(app);
  app.server().reply("/Safe_modUserInfo.do",
                     ScriptedReply::json(apptest::successReply(nullptr, "昵称已修改")).after(kSlowReply));
  app.type(platform::reader::Locator::withTestId("nickname"), "小林");
  // Saving sends the request, and the back tap below leaves the nickname screen before the delayed
  // reply comes.
  app.tapRightBarItem("保存");
  app.tapLeftBarItem();
  auto profile = topAs<UserInfoViewController>(app);

  // The session's nickname changes even though the nickname screen is gone.
  ASSERT_TRUE(app.runUntil([&] { return app.app().userInfo->teacher_nickname == "小林"; }, 5000));
  app.settle();
  // The late reply must not pop the profile screen that the person returned to.
  EXPECT_EQ(app.topScreen(), profile) << "the profile, the nickname screen's opener, stays";
  EXPECT_EQ(valueRow(*profile, 0).tf->text(), "小林");
  app.advance(1000);
  app.tapLeftBarItem();
  // Back on the Me tab, the menu shows the new nickname.
  EXPECT_EQ(topAs<MyTableViewController>(app)->nickname->text(), "小林");
}

TEST(LeftBeforeReply, AnAvatarUploadedAfterTheProfileWasClosedIsStillSavedAsTheFace) {
  AppHarness app;
  auto profile = openProfile(app, apptest::teacherRecord());
  app.server().reply("/File_upload.do",
                     ScriptedReply::json(apptest::successReply(platform::Json::array({{{"uri", "face/late.jpg"}}}),
                                                               "上传成功"))
                         .after(kSlowReply));
  app.server().reply("/Safe_modUserInfo.do", ScriptedReply::json(apptest::successReply(nullptr, "修改成功")));
  auto& button = *avatarRow(*profile).headImageView;
  // Taps the middle of the avatar button, converted to root coordinates.
  app.tapAt(button.convertToRoot(platform::Point{button.bounds().width() / 2, button.bounds().height() / 2}));
  app.pressAlertButton("从手机相册获取");
  auto picker = platform::ImagePicker::visiblePicker();
  ASSERT_TRUE(picker) << app.screenText();
  picker->finishPicking(photo(20, 20));
  app.settle();
  app.tapLeftBarItem();
  // Drops the test's own reference to the profile, so nothing in the test keeps the closed screen
  // alive while the upload finishes.
  profile.reset();
  EXPECT_EQ(app.title(), "我的");

  ASSERT_TRUE(app.waitForRequests("/Safe_modUserInfo.do"));
  ASSERT_TRUE(app.runUntil([&] { return app.app().userInfo->teacher_face == "face/late.jpg"; }, 5000));
  // The uri from the upload reply is what is sent as teacher_face and what the session keeps.
  EXPECT_EQ(paramsSentTo(app, "/Safe_modUserInfo.do").at(0).at("teacher_face"), "face/late.jpg");
  app.advance(1000);
}

}  // namespace
