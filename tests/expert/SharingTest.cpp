// Sharing from the content screens: the share sheet offers the registered platforms,
// hands every platform the same sample content whichever screen or row it came from,
// and tells each outcome in a one-button alert.
#include <gtest/gtest.h>

#include "MediaKit.h"
#include "kits/ShareKit.h"
#include "expert/ExpertViewController.h"
#include "expert/PlayFilmViewController.h"
#include "expert/TRFanout.h"

namespace mediatest {
namespace {

using apptest::AppHarness;
using platform::ShareKit;
namespace SharePlatform = platform::SharePlatform;

// Drives one share from start to finish. It opens the sheet from an ExpertViewController, picks
// the first platform and confirms the send. It then checks that the one recorded share carries the
// fixed sample text, image, title and content type 0, with a URL under the harness server's base
// URL.
TEST(Sharing, OffersTheRegisteredPlatformsAndHandsOverTheSampleContent) {
  AppHarness app;
  launchWithMovie(app);
  auto screen = push(app, std::make_shared<ExpertViewController>());
  TRFanout::shareViecontroller(screen);
  // settle runs the pending work so the sheet is up before it is read; without it app.sheet()
  // could be empty and the ASSERT would end the test.
  app.settle();
  auto sheet = app.sheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "分享到");
  // Order counts: the registered platforms come first and the cancel button last.
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"微信", "QQ", "取消"}));
  app.pressAlertButton("微信");
  app.pressAlertButton("发送");

  // shares() lists every share recorded so far, so a size of 1 shows that pressing 发送 handed over
  // exactly once.
  auto shares = ShareKit::shared().shares();
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].platformType, SharePlatform::weChat);
  EXPECT_EQ(shares[0].params.text, "哈哈哈哈哈哈");
  EXPECT_EQ(shares[0].params.images, (std::vector<std::string>{"touxiang2.png"}));
  EXPECT_EQ(shares[0].params.url, app.server().baseURL() + "page/about.html");
  EXPECT_EQ(shares[0].params.title, "塘鹭·育儿课堂");
  EXPECT_EQ(shares[0].params.contentType, 0);
  // Dismisses the outcome alert so the next sheet opens on a clear screen.
  app.pressAlertButton("确定");

  // Another screen (another row) hands over exactly the same.
  auto other = push(app, std::make_shared<PlayFilmViewController>());
  // This share starts from a different controller and goes to a different platform, yet it must
  // match the first share field by field.
  TRFanout::shareViecontroller(other);
  app.settle();
  app.pressAlertButton("QQ");
  app.pressAlertButton("发送");
  shares = ShareKit::shared().shares();
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[1].params.text, shares[0].params.text);
  EXPECT_EQ(shares[1].params.url, shares[0].params.url);
  EXPECT_EQ(shares[1].params.title, shares[0].params.title);
  EXPECT_EQ(shares[1].params.images, shares[0].params.images);
}

// Each case presses its buttons in order and expects exactly one alert with a single button. The
// error column is what the kit reports when the send fails.
TEST(Sharing, EachOutcomeShowsItsOneButtonAlert) {
  struct Case {
    const char* what;
    std::vector<std::string> presses;
    std::optional<platform::ShareError> error;
    std::string title;
    std::string message;
    std::string button;
  };
  // For code 201, mail and text messages get their own fixed reasons, while the chat app shows the
  // kit's description. Another code, such as 5 on mail, shows the description as it is.
  const Case cases[] = {
      {"sent", {"微信", "发送"}, std::nullopt, "分享成功", "", "确定"},
      {"cancelled on the sheet", {"取消"}, std::nullopt, "分享已取消", "", "确定"},
      {"cancelled on QQ", {"QQ", "取消"}, std::nullopt, "分享已取消", "", "确定"},
      {"failed on QQ", {"QQ", "发送失败"}, std::nullopt, "分享失败", "分享内容发送失败", "OK"},
      {"code 201 on the chat app", {"微信", "发送失败"}, platform::ShareError{201, "未安装客户端"}, "分享失败",
       "未安装客户端", "OK"},
      {"code 201 on mail", {"邮件", "发送失败"}, platform::ShareError{201, "no account"}, "分享失败",
       "失败原因可能是：1、邮件应用没有设置帐号；2、设备不支持邮件应用；", "OK"},
      {"code 201 on text messages", {"短信", "发送失败"}, platform::ShareError{201, "no account"}, "分享失败",
       "失败原因可能是：1、短信应用没有设置帐号；2、设备不支持短信应用；3、短信应用在iOS 7以上才能发送带附件的短信。",
       "OK"},
      {"another code on mail", {"邮件", "发送失败"}, platform::ShareError{5, "网络不通"}, "分享失败", "网络不通", "OK"},
  };
  AppHarness app;
  launchWithMovie(app);
  // Mail and text messages are offered only where they are active.
  ShareKit::shared().registerApp("key", {SharePlatform::weChat, SharePlatform::qq, SharePlatform::mail,
                                         SharePlatform::sms},
                                 nullptr, nullptr);
  // One screen serves every case, so each case must end with no alert or sheet left over.
  auto screen = push(app, std::make_shared<ExpertViewController>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case scripts a failure, falling back to the kit's default code and description, so no
    // case carries over the previous case's error.
    ShareKit::shared().scriptFailure(c.error.value_or(
        platform::ShareError{ShareKit::kDefaultFailureCode, ShareKit::kDefaultFailureDescription}));
    TRFanout::shareViecontroller(screen);
    app.settle();
    // The presses go in order: the sheet's button first, then the send or fail choice on that
    // platform.
    for (const auto& press : c.presses) app.pressAlertButton(press);
    auto alert = app.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, c.title);
    EXPECT_EQ(alert->message, c.message);
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{c.button}));
    app.pressAlertButton(c.button);
    // Pressing the only button must clear both the alert and the sheet before the next case calls
    // shareViecontroller.
    EXPECT_FALSE(app.alert());
    EXPECT_FALSE(app.sheet());
  }
}

}  // namespace
}  // namespace mediatest
