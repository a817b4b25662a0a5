// The profile: its rows by role, and the avatar's road from the action sheet through
// the picker, the upload and the save to the session, the chat kit and the Me header,
// with the replies that stop it on the way.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "ProfileKit.h"
#include "account/ChangNickNameViewController.h"
#include "core/DebugLog.h"
#include "graphics/Jpeg.h"
#include "kits/IMKit.h"
#include "media/ImagePicker.h"

namespace {

using apptest::AppHarness;
using namespace accounttest;
using platform::ImagePicker;
using platform::ImagePickerSource;
using platform::ScriptedReply;

// Upload endpoint of the avatar road. Tests script its reply and count the requests sent to it.
const std::string kUpload = "/File_upload.do";
// Save endpoint, shared by the avatar save and the nickname save, so its request count grows with
// each of them.
const std::string kSave = "/Safe_modUserInfo.do";

// The upload success body the screen expects: a one-element array whose object carries the stored
// path under "uri", wrapped by apptest::successReply.
std::string uploadReply(const std::string& uri) {
  return apptest::successReply(platform::Json::array({platform::Json{{"uri", uri}}}), "上传成功");
}

// A person taps the avatar and picks `source` on the sheet.
void chooseSource(AppHarness& app, UserInfoViewController& profile, const std::string& source) {
  // The tap goes to the button's centre converted to root coordinates, so it passes through
  // hit-testing the way a finger would. The sheet button is then pressed by its title.
  auto& button = *avatarRow(profile).headImageView;
  app.tapAt(button.convertToRoot(platform::Point{button.bounds().width() / 2, button.bounds().height() / 2}));
  app.pressAlertButton(source);
}

// The picker on screen: the person picks `picture` and keeps the editing frame's crop.
void pick(AppHarness& app, const platform::Bitmap& picture) {
  auto picker = ImagePicker::visiblePicker();
  // An ASSERT inside a void helper only returns from pick. The calling test carries on, and its
  // later checks report the failure again.
  ASSERT_TRUE(picker) << app.screenText();
  // Editing must be on because the upload carries the editing frame's square crop, not the full
  // picture.
  EXPECT_TRUE(picker->allowsEditing());
  picker->finishPicking(picture);
  // settle lets the screen's picker callback and the start of the upload run before the caller
  // checks the HUD.
  app.settle();
}

const std::string& faceOf(const TRuserInfos& user) {
  static const std::string none;
  // A roleType of "2" reads the teacher field; any other role reads directer_face.
  const auto& face = user.roleType == "2" ? user.teacher_face : user.directer_face;
  // A missing face returns the static empty string. The returned reference then stays valid, and
  // comparing it with a literal is still meaningful.
  return face ? *face : none;
}

struct RoleCase {
  const char* role;
  platform::Json record;
  // Expected texts of value rows 0 to 2, indexed by row number.
  std::vector<std::string> values;  // nickname, name, phone
  // Relative path, expected after the server's base URL in the face view's image URL.
  const char* face;
};

TEST(Profile, ShowsTheSessionsValuesOfItsRoleAndTheNicknameRowOpensItsScreen) {
  const RoleCase cases[] = {
      {"teacher", apptest::teacherRecord(), {"林老师", "林晓雯", "13800000001"}, "upload/face/201.jpg"},
      {"director", apptest::directorRecord(), {"陈园长", "陈淑兰", "13800000002"}, "upload/face/d9.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    // Each role gets a fresh harness, so the second case does not see the first case's session or
    // requests.
    AppHarness app;
    auto profile = openProfile(app, c.record);
    EXPECT_EQ(app.title(), "个人信息");
    EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
    const auto& face = avatarRow(*profile).headImageView->faceView();
    // For example, the teacher's face URL is baseURL() followed by "upload/face/201.jpg".
    EXPECT_EQ(face->imageURL(), app.server().baseURL() + c.face);
    EXPECT_EQ(face->placeholderImage(), platform::Image::named("touxiang2"));
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(valueRow(*profile, row).tf->text(), c.values[static_cast<std::size_t>(row)]);
      // Only row 0, the nickname row that opens a screen, has a jiantou. The name and phone rows
      // have none.
      EXPECT_EQ(static_cast<bool>(valueRow(*profile, row).jiantou), row == 0);
    }
    EXPECT_EQ(profile->tableView->rectForRow({0, 0}).height(), 90);

    app.selectRow("昵称");
    auto nickname = topAs<ChangNickNameViewController>(app);
    // The nickname screen opens pre-filled with the session's nickname.
    EXPECT_EQ(nickname->tf->text(), c.values[0]);
    ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
  }
}

TEST(Profile, ARecordWithoutNicknameOrFaceShowsThePlaceholders) {
  AppHarness app;
  auto record = apptest::teacherRecord();
  // With both keys erased, the profile must fall back to an empty URL, the "touxiang2" image and
  // an empty nickname.
  record.erase("teacher_nickname");
  record.erase("teacher_face");
  auto profile = openProfile(app, record);
  const auto& face = avatarRow(*profile).headImageView->faceView();
  EXPECT_EQ(face->imageURL(), "");
  EXPECT_EQ(face->image(), platform::Image::named("touxiang2"));
  EXPECT_EQ(valueRow(*profile, 0).tf->text(), "");

  app.selectRow("昵称");
  auto nickname = topAs<ChangNickNameViewController>(app);
  EXPECT_EQ(nickname->tf->text(), "");
  EXPECT_EQ(nickname->tf->placeholder(), "请输入昵称");
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

TEST(Profile, WithoutACameraTheSheetOnlyLogsAndACancelledPickerSendsNothing) {
  AppHarness app;
  auto profile = openProfile(app, apptest::teacherRecord());
  // The camera is turned off after the profile is open, yet the sheet still lists its button;
  // pressing it must only log.
  ImagePicker::setSourceTypeAvailable(ImagePickerSource::camera, false);

  auto& button = *avatarRow(*profile).headImageView;
  app.tapAt(button.convertToRoot(platform::Point{35, 35}));
  ASSERT_TRUE(app.sheet());
  EXPECT_EQ(app.sheet()->title, "");
  EXPECT_EQ(app.sheet()->buttons, (std::vector<std::string>{"打开照相机", "从手机相册获取", "取消"}));
  {
    // The capture covers just this one press, so the logged line is known to come from the camera
    // choice.
    platform::LogCapture log;
    app.pressAlertButton("打开照相机");
    EXPECT_TRUE(log.contains("这设备没相机"));
  }
  EXPECT_FALSE(app.sheet());
  // No picker opens and the sheet closes, leaving the profile on top.
  EXPECT_FALSE(ImagePicker::visiblePicker());
  EXPECT_EQ(app.topScreen(), profile);

  chooseSource(app, *profile, "从手机相册获取");
  auto picker = ImagePicker::visiblePicker();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->sourceType(), ImagePickerSource::photoLibrary);
  // Cancelling must leave no HUD and send no upload.
  picker->cancel();
  app.settle();
  EXPECT_FALSE(ImagePicker::visiblePicker());
  EXPECT_EQ(app.topScreen(), profile);
  EXPECT_FALSE(app.hud());
  EXPECT_EQ(app.countOf(kUpload), 0u);
  ASSERT_TRUE(app.waitForRequests("/Face_getNewestVersion.do"));
}

struct AvatarCase {
  const char* role;
  platform::Json record;
  // Raw save query. The screen turns the space into %20; the client then escapes % as %25 and / as
  // %2F. So "face/a b.png" arrives as face%2Fa%2520b.png.
  const char* saveQuery;
  platform::IMUserInfo kitEntry;  // its portrait after the base URL
};

TEST(Profile, APickedAvatarIsUploadedSavedAndShownEverywhere) {
  const AvatarCase cases[] = {
      {"teacher", apptest::teacherRecord(), "teacher_face=face%2Fa%2520b.png", {"201", "林晓雯", "face/a b.png"}},
      {"director", apptest::directorRecord(), "directer_face=face%2Fa%2520b.png", {"9", "陈淑兰", "face/a b.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    AppHarness app;
    auto profile = openProfile(app, c.record);
    const std::string base = app.server().baseURL();
    // The 150 ms delay keeps the upload pending long enough for the loading HUD to be seen right
    // after the pick.
    app.server().reply(kUpload, ScriptedReply::json(uploadReply("face/a b.png")).after(std::chrono::milliseconds(150)));
    app.server().reply(kSave, ScriptedReply::json(apptest::successReply(nullptr, "修改成功")));
    platform::IMKit::shared().waitUntilIdle();

    chooseSource(app, *profile, "打开照相机");
    ASSERT_EQ(ImagePicker::visiblePicker()->sourceType(), ImagePickerSource::camera);
    // A 40 × 30 picture, so the square crop the upload carries shows up as 30 × 30.
    pick(app, photo(40, 30));
    EXPECT_FALSE(ImagePicker::visiblePicker());
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "正在上传头像...");

    // Waits for the save request's toast; the toast must sit over the profile's view.
    waitForToast(app, kSave);
    expectToastOver(app, "修改成功", profile->view());

    // One part as the client sends every picture, holding the square crop.
    const auto uploads = app.server().requestsTo(kUpload);
    ASSERT_EQ(uploads.size(), 1u);
    ASSERT_EQ(uploads[0].parts.size(), 1u);
    const auto& part = uploads[0].parts[0];
    EXPECT_EQ(part.name, "1");
    EXPECT_EQ(part.filename, "1.png");
    EXPECT_EQ(part.contentType, "image/png");
    const auto sent =
        platform::decodeJpeg(std::span(reinterpret_cast<const std::uint8_t*>(part.bytes.data()), part.bytes.size()));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->width(), 30);
    EXPECT_EQ(sent->height(), 30);

    // The path escaped by the screen and once more by the client.
    const auto saves = app.server().requestsTo(kSave);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].rawQuery, c.saveQuery);

    const std::string url = base + "face/a b.png";
    // The picked picture becomes the button's normal background at 30 × 30, and the face view is
    // hidden so it does not cover it.
    EXPECT_EQ(avatarRow(*profile).headImageView->backgroundImage(platform::kControlStateNormal),
              (platform::Image{url, {30, 30}}));
    EXPECT_TRUE(avatarRow(*profile).headImageView->faceView()->isHidden());
    EXPECT_EQ(faceOf(*app.app().userInfo), "face/a b.png");
    auto entry = c.kitEntry;
    // The kit's portrait is the full URL: the base URL joined to the uploaded path.
    entry.portraitUri = base + entry.portraitUri;
    EXPECT_EQ(platform::IMKit::shared().currentUserInfo(), entry);

    app.tapLeftBarItem();
    auto menu = topAs<MyTableViewController>(app);
    // After popping back, the Me menu's header loads the same full URL, so the new face reaches
    // the menu as well.
    EXPECT_EQ(menu->headImage->imageURL(), url);
  }
}

// After a saved avatar a reload of the rows (here by a nickname change) loads the new
// face, not the one the screen opened with.
TEST(Profile, ALaterReloadShowsTheSavedAvatar) {
  AppHarness app;
  auto profile = openProfile(app, apptest::teacherRecord());
  app.server().reply(kUpload, ScriptedReply::json(uploadReply("face/new.jpg")));
  app.server().reply(kSave, ScriptedReply::json(apptest::successReply(nullptr, "修改成功")));
  chooseSource(app, *profile, "从手机相册获取");
  pick(app, photo(20, 20));
  // waitForToast here waits for the avatar save; the nickname save below goes to the same path,
  // hence the count of 2 further down.
  waitForToast(app, kSave);
  app.advance(1000);

  app.selectRow("昵称");
  app.type(platform::reader::Locator::withTestId("nickname"), "小林");
  app.tapRightBarItem("保存");
  waitForToast(app, kSave, 2);
  app.advance(1000);
  ASSERT_EQ(app.topScreen(), profile);
  EXPECT_EQ(valueRow(*profile, 0).tf->text(), "小林");
  const auto& face = avatarRow(*profile).headImageView->faceView();
  // The reload brings the face view back and points it at the saved path, not at the record's
  // original face.
  EXPECT_FALSE(face->isHidden());
  EXPECT_EQ(face->imageURL(), app.server().baseURL() + "face/new.jpg");
}

struct BrokenCase {
  const char* what;
  ScriptedReply upload;
  ScriptedReply save;
  const char* toast;
  // Expected number of save requests: 0 when the upload stops the road, 1 when the save itself
  // fails.
  std::size_t saves;
};

// Nothing changes anywhere but the toast, and the loading look never stays up.
TEST(Profile, AnAvatarRoadThatStopsLeavesTheOldFace) {
  const auto saved = ScriptedReply::json(apptest::successReply(nullptr, "修改成功"));
  const BrokenCase cases[] = {
      {"upload without rows", ScriptedReply::json(apptest::successReply(platform::Json::array())), saved, "服务器异常",
       0},
      {"upload without a root", ScriptedReply::json(R"({"resultCode":1,"message":"上传成功"})"), saved, "服务器异常",
       0},
      {"upload row without uri", ScriptedReply::json(apptest::successReply(platform::Json::array({{{"url", "x"}}}))),
       saved, "服务器异常", 0},
      {"upload row with an empty uri", ScriptedReply::json(uploadReply("")), saved, "服务器异常", 0},
      {"upload refused", ScriptedReply::json(apptest::failureReply("文件太大")), saved, "文件太大", 0},
      {"upload cut off", ScriptedReply::dropped(), saved, "连接超时,请稍后再试", 0},
      {"save refused", ScriptedReply::json(uploadReply("face/x.jpg")),
       ScriptedReply::json(apptest::failureReply("修改失败")), "修改失败", 1},
      {"save cut off", ScriptedReply::json(uploadReply("face/x.jpg")), ScriptedReply::dropped(), "连接超时,请稍后再试",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto profile = openProfile(app, apptest::teacherRecord());
    app.server().reply(kUpload, c.upload);
    app.server().reply(kSave, c.save);
    platform::IMKit::shared().waitUntilIdle();
    // The kit's entry is taken before the pick so the end can check that a stopped road leaves it
    // untouched.
    const auto kitEntry = platform::IMKit::shared().currentUserInfo();

    chooseSource(app, *profile, "从手机相册获取");
    pick(app, photo(20, 20));
    // Waits for the last request the case reaches: the save when one is expected, otherwise the
    // upload.
    ASSERT_TRUE(app.waitForRequests(c.saves ? kSave : kUpload));
    // Runs until the HUD has switched to text mode. That is the toast replacing the loading look;
    // if the loading HUD stayed up, this would time out.
    ASSERT_TRUE(app.runUntil([&] { return app.hud() && app.hud()->mode == platform::HUDMode::text; }))
        << app.screenText();
    expectToastOver(app, c.toast, profile->view());
    EXPECT_EQ(app.countOf(kSave), c.saves);
    // The session keeps the teacher record's face, "upload/face/201.jpg".
    EXPECT_EQ(faceOf(*app.app().userInfo), "upload/face/201.jpg");
    EXPECT_EQ(platform::IMKit::shared().currentUserInfo(), kitEntry);
    EXPECT_FALSE(avatarRow(*profile).headImageView->faceView()->isHidden());
  }
}

}  // namespace
