// The post composers driven as a person uses them: pictures from the library and the
// camera, the text, "发布" with the upload and the post, and every failure on the way.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ComposerKit.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/PublishingViewController.h"
#include "classnews/PushlishingclassViewController.h"
#include "controllers/NavigationController.h"
#include "core/PercentEscape.h"
#include "graphics/Jpeg.h"
#include "media/ImagePicker.h"
#include "media/PhotoLibraryPicker.h"

namespace classnewstest {
namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using namespace std::chrono_literals;

// A success reply with an empty list and the message "发布成功", shared by every test whose post
// succeeds.
const std::string kPosted = apptest::successReply(platform::Json::array(), "发布成功");

// Waits for the composer to leave the stack after a successful post.
void expectClosed(AppHarness& app, const PostComposer& composer) {
  // The composer's navigationController becomes null once it is popped, which marks the close.
  ASSERT_TRUE(app.runUntil([&] { return !composer.navigationController(); })) << app.screenText();
  app.advance(1000);
  // After the pop finishes, the title is no longer the composer's.
  EXPECT_NE(app.title(), PostComposer::kTitle);
}

TEST(PostComposerTest, TextOnlySendsThePostAloneAndClosesAfterReloadingTheOpener) {
  AppHarness app;
  auto composer = openComposer(app, std::make_shared<PublishingViewController>());
  int reloads = 0;
  // Counts calls to reload; one successful post should call it exactly once.
  composer->reload = [&reloads] { ++reloads; };
  EXPECT_EQ(app.title(), "发布信息");
  // The tab bar stays hidden while the composer shows.
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());

  // The post reply is delayed 200 ms so the sending HUD can be read while the post is still in
  // flight.
  app.server().reply(kActivityPath, ScriptedReply::json(kPosted).after(std::chrono::milliseconds(200)));
  typeText(app, "明天 8:30 春游 & 野餐");
  tapSend(app);
  // ASSERT rather than EXPECT, because the next line dereferences hud().
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在发布信息...");
  expectClosed(app, *composer);
  EXPECT_EQ(reloads, 1);
  // On success the HUD is removed and no message takes its place.
  EXPECT_FALSE(app.hud()) << "no message on success";
  EXPECT_EQ(app.countOf(kUploadPath), 0u);

  const auto posts = app.server().requestsTo(kActivityPath);
  ASSERT_EQ(posts.size(), 1u);
  // The screen escapes the text, and the client escapes the query once more.
  EXPECT_EQ(posts[0].queryValue("activity_content"), platform::escapeForURL("明天 8:30 春游 & 野餐"));
  // queryValue gives an optional: without pictures the key is absent, not merely empty.
  EXPECT_FALSE(posts[0].queryValue("picture_url_list")) << "no picture list without pictures";
}

TEST(PostComposerTest, NeitherTextNorPicturesSendsNothing) {
  // The empty field and the placeholder text both count as no content and get the same refusal.
  for (const std::string typed : {"", "请输入文字"}) {
    SCOPED_TRACE("typed: " + typed);
    AppHarness app;
    auto composer = openComposer(app, std::make_shared<PublishingViewController>());
    if (!typed.empty()) typeText(app, typed);
    tapSend(app);
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, "请输入发布的内容");
    // Runs the clock on so any request the tap might have started would be counted.
    app.advance(1000);
    EXPECT_EQ(app.countOf(kUploadPath), 0u);
    EXPECT_EQ(app.countOf(kActivityPath), 0u);
    EXPECT_EQ(app.title(), "发布信息");
  }
}

TEST(PostComposerTest, OnePictureUploadsThenPostsItsStoredPathWithTheEmptyText) {
  AppHarness app;
  auto composer = openComposer(app, std::make_shared<PublishingViewController>());
  pickPhotos(app, *composer, 1);
  EXPECT_EQ(pictureNames(*composer), std::vector<std::string>{"made-up-1-640x480"});
  EXPECT_TRUE(app.exists(platform::reader::Locator::withTestId("picture-1")));

  app.server().reply(kUploadPath, ScriptedReply::json(uploadReply({"upload/2026/p1.jpg"})));
  app.server().reply(kActivityPath, ScriptedReply::json(kPosted));
  tapSend(app);
  expectClosed(app, *composer);

  const auto uploads = app.server().requestsTo(kUploadPath);
  ASSERT_EQ(uploads.size(), 1u);
  ASSERT_EQ(uploads[0].parts.size(), 1u);
  const auto& part = uploads[0].parts[0];
  // The part is named by its position from 1 and has a ".png" filename and PNG type, yet its bytes
  // must decode as a JPEG.
  EXPECT_EQ(part.name, "1");
  EXPECT_EQ(part.filename, "1.png");
  EXPECT_EQ(part.contentType, "image/png");
  const auto decoded = platform::decodeJpeg(
      std::span(reinterpret_cast<const std::uint8_t*>(part.bytes.data()), part.bytes.size()));
  ASSERT_TRUE(decoded) << "the part holds a JPEG";
  // 640 × 480 matches the size written into the photo's name.
  EXPECT_EQ(decoded->width(), 640);
  EXPECT_EQ(decoded->height(), 480);

  const auto posts = app.server().requestsTo(kActivityPath);
  ASSERT_EQ(posts.size(), 1u);
  // The placeholder is not sent: with nothing typed, the content is the empty string.
  EXPECT_EQ(posts[0].queryValue("activity_content"), "") << "the placeholder is no text";
  // The post names the stored path from the upload reply, escaped once.
  EXPECT_EQ(posts[0].queryValue("picture_url_list"), platform::escapeForURL("upload/2026/p1.jpg"));
}

TEST(PostComposerTest, NinePicturesFillThePostHideTheAddButtonAndGoUpInOrder) {
  AppHarness app;
  auto composer = openComposer(app, std::make_shared<PublishingViewController>());
  pickPhotos(app, *composer, 7);
  EXPECT_FALSE(addButton(app)->isHidden());

  app.tap(platform::reader::Locator::withTestId("add-picture"));
  app.pressAlertButton("从手机相册获取");
  app.advance(1000);
  // Seven photos are already picked, so the library picker allows 9 − 7 = 2 more.
  auto picker = platform::PhotoLibraryPicker::visiblePicker();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->maxCount(), 2) << "room for two more";
  // Cancelling adds nothing. The settle and advance let the picker close before the next pick.
  picker->cancel();
  app.settle();
  app.advance(1000);

  pickPhotos(app, *composer, 2);
  ASSERT_EQ(composer->images->size(), 9u);
  // At nine pictures the add slot leaves the view tree entirely.
  EXPECT_FALSE(app.exists(platform::reader::Locator::withTestId("add-picture"))) << "hidden";

  std::vector<std::string> uris;
  for (int i = 1; i <= 9; ++i) uris.push_back("upload/p" + std::to_string(i) + ".jpg");
  app.server().reply(kUploadPath, ScriptedReply::json(uploadReply(uris)));
  app.server().reply(kActivityPath, ScriptedReply::json(kPosted));
  typeText(app, "运动会");
  tapSend(app);
  expectClosed(app, *composer);

  const auto uploads = app.server().requestsTo(kUploadPath);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].parts.size(), 9u);
  const auto posts = app.server().requestsTo(kActivityPath);
  ASSERT_EQ(posts.size(), 1u);
  // The expected list joins the stored paths with commas in upload order, p1 first.
  std::string list = uris[0];
  for (std::size_t i = 1; i < uris.size(); ++i) list += "," + uris[i];
  EXPECT_EQ(posts[0].queryValue("picture_url_list"), platform::escapeForURL(list));
}

TEST(PostComposerTest, UploadRowsWithoutAStoredPathAddNothingToThePost) {
  // Rows with no "uri" or an empty one are skipped, so four rows give "a.jpg,b.jpg". An empty row
  // list still posts, with an empty picture_url_list.
  struct Case {
    const char* what;
    std::string reply;
    std::string list;
  } cases[] = {
      {"rows naming nothing are skipped",
       apptest::successReply(platform::Json::parse(R"([{"uri": "a.jpg"}, {}, {"uri": ""}, {"uri": "b.jpg"}])")),
       "a.jpg,b.jpg"},
      {"no rows still post, with the empty list", apptest::successReply(platform::Json::array()), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto composer = openComposer(app, std::make_shared<PublishingViewController>());
    pickPhotos(app, *composer, 2);
    app.server().reply(kUploadPath, ScriptedReply::json(c.reply));
    app.server().reply(kActivityPath, ScriptedReply::json(kPosted));
    tapSend(app);
    expectClosed(app, *composer);
    const auto posts = app.server().requestsTo(kActivityPath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].queryValue("picture_url_list"), platform::escapeForURL(c.list));
  }
}

TEST(PostComposerTest, AFailureKeepsTheComposerAndTheNextTapUploadsAgain) {
  // postsTried is how many post requests go out before the retry. It is 0 when the upload fails,
  // because the post never starts, and 1 when the post itself fails.
  struct Case {
    const char* what;
    ScriptedReply upload;
    ScriptedReply post;
    const char* toast;
    std::size_t postsTried;
  } cases[] = {
      {"upload refused", ScriptedReply::json(apptest::failureReply("图片太大")), ScriptedReply::json(kPosted),
       "图片太大", 0},
      {"upload connection lost", ScriptedReply::dropped(), ScriptedReply::json(kPosted), "连接超时,请稍后再试", 0},
      {"post refused", ScriptedReply::json(uploadReply({"a.jpg"})), ScriptedReply::json(apptest::failureReply("内容不合规")),
       "内容不合规", 1},
      {"post connection lost", ScriptedReply::json(uploadReply({"a.jpg"})), ScriptedReply::dropped(),
       "连接超时,请稍后再试", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto composer = openComposer(app, std::make_shared<PublishingViewController>());
    int reloads = 0;
    composer->reload = [&reloads] { ++reloads; };
    pickPhotos(app, *composer, 1);
    typeText(app, "游园会");
    // Each path holds a second reply for the retry. The retry's upload answers b.jpg, so a final
    // post naming b.jpg proves the pictures went up again instead of reusing a.jpg.
    app.server().replies(kUploadPath, {c.upload, ScriptedReply::json(uploadReply({"b.jpg"}))});
    app.server().replies(kActivityPath, {c.post, ScriptedReply::json(kPosted)});
    tapSend(app);
    // On a refusal the toast is the server's own message; on a dropped reply it is the
    // connection-timeout text.
    ASSERT_TRUE(app.runUntil([&] { return app.hud() && app.hud()->text == c.toast; })) << app.screenText();
    app.advance(1000);
    EXPECT_EQ(app.title(), "发布信息");
    EXPECT_EQ(composer->images->size(), 1u);
    EXPECT_TRUE(app.shows("游园会")) << "the text stays";
    EXPECT_EQ(app.countOf(kActivityPath), c.postsTried);
    // A failure leaves the composer in place and never calls reload.
    EXPECT_EQ(reloads, 0);

    tapSend(app);
    expectClosed(app, *composer);
    EXPECT_EQ(app.countOf(kUploadPath), 2u) << "the pictures go up again";
    const auto posts = app.server().requestsTo(kActivityPath);
    ASSERT_EQ(posts.size(), c.postsTried + 1);
    // "b.jpg" has nothing to escape, so the raw value is compared.
    EXPECT_EQ(posts.back().queryValue("picture_url_list"), "b.jpg");
    EXPECT_EQ(reloads, 1);
  }
}

TEST(PostComposerTest, TappingSendAgainWhileThePostIsOnItsWaySendsItOnce) {
  AppHarness app;
  auto composer = openComposer(app, std::make_shared<PublishingViewController>());
  pickPhotos(app, *composer, 1);
  // Both replies are delayed 300 ms, so the second tap lands while the upload is pending and the
  // third while the post is.
  app.server().reply(kUploadPath, ScriptedReply::json(uploadReply({"a.jpg"})).after(300ms));
  app.server().reply(kActivityPath, ScriptedReply::json(kPosted).after(300ms));
  tapSend(app);
  tapSend(app);
  ASSERT_TRUE(app.waitForRequests(kActivityPath));
  // A tap after the post request has already gone out is ignored as well, so the counts below stay
  // at one each.
  tapSend(app);
  expectClosed(app, *composer);
  EXPECT_EQ(app.countOf(kUploadPath), 1u);
  EXPECT_EQ(app.countOf(kActivityPath), 1u);
}

TEST(PostComposerTest, TheAlbumComposerPostsToTheTeachersClass) {
  AppHarness app;
  auto composer = openComposer(app, std::make_shared<PushlishingclassViewController>());
  app.server().reply(kAlbumPath, ScriptedReply::json(kPosted));
  typeText(app, "小一班 手工课");
  tapSend(app);
  expectClosed(app, *composer);
  const auto posts = app.server().requestsTo(kAlbumPath);
  ASSERT_EQ(posts.size(), 1u);
  // The album composer sends the signed-in teacher's class_id and its text as album_content. It
  // posts only to the album path and never to the activity path.
  EXPECT_EQ(posts[0].queryValue("class_id"), apptest::teacherRecord()["class_id"].get<std::string>());
  EXPECT_EQ(posts[0].queryValue("album_content"), platform::escapeForURL("小一班 手工课"));
  EXPECT_FALSE(posts[0].queryValue("picture_url_list"));
  EXPECT_EQ(app.countOf(kActivityPath), 0u);
}

TEST(PostComposerTest, TheCameraAddsItsEditedPictureAndADeviceWithoutOneOpensNothing) {
  {
    AppHarness app;
    auto composer = openComposer(app, std::make_shared<PublishingViewController>());
    app.tap(platform::reader::Locator::withTestId("add-picture"));
    app.pressAlertButton("打开照相机");
    app.advance(1000);
    auto picker = platform::ImagePicker::visiblePicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType(), platform::ImagePickerSource::camera);
    EXPECT_TRUE(picker->allowsEditing());
    // finishPicking hands over a 300 × 200 original and a 120 × 120 edited picture; the width
    // check shows which one the composer kept.
    picker->finishPicking(platform::Bitmap(300, 200), platform::Bitmap(120, 120));
    app.settle();
    app.advance(1000);
    ASSERT_EQ(composer->images->size(), 1u);
    EXPECT_EQ((*composer->images)[0].width, 120) << "the edited picture";
    EXPECT_FALSE(platform::ImagePicker::visiblePicker());
  }
  {
    AppHarness app;
    // The camera is made unavailable before the composer opens. Choosing it then shows no picker
    // and no toast.
    platform::ImagePicker::setSourceTypeAvailable(platform::ImagePickerSource::camera, false);
    auto composer = openComposer(app, std::make_shared<PublishingViewController>());
    app.tap(platform::reader::Locator::withTestId("add-picture"));
    app.pressAlertButton("打开照相机");
    app.advance(1000);
    EXPECT_FALSE(platform::ImagePicker::visiblePicker());
    EXPECT_FALSE(app.hud());
    EXPECT_EQ(app.title(), "发布信息");
  }
}

TEST(PostComposerTest, AComposerWithoutReloadClosesAfterPostingAndNothingElseHappens) {
  AppHarness app;
  auto composer = openComposer(app, std::make_shared<PublishingViewController>());
  app.server().reply(kActivityPath, ScriptedReply::json(kPosted));
  typeText(app, "通知");
  tapSend(app);
  expectClosed(app, *composer);
  // With reload unset, the composer still closes and the class hub shows again.
  EXPECT_TRUE(apptest::showsClassHub(app));
}

}  // namespace
}  // namespace classnewstest
