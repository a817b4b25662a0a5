// The share sheet: the platforms offered in the order given, the content handed to the
// chosen one, and each outcome a person can choose reported once, in order.
#include "kits/ShareSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../media/OneScreenApp.h"
#include "testing/Driver.h"

namespace platform::testing {
namespace {

class ShareSheetTest : public ::testing::Test {
 protected:
  // The driver launches a one-screen app so the sheet has a view to be shown from; app is set
  // inside the launch callback.
  void SetUp() override { driver.launch([this] { return app = std::make_shared<OneScreenApp>(); }); }

  void share(std::vector<int> platforms) {
    showShareSheet(app->screen->view(), std::move(platforms), params,
                   [this](ShareState state, int platform, const std::optional<ShareError>& error) {
                     std::string line = std::to_string(static_cast<int>(state)) + " " + std::to_string(platform);
                     if (error) line += " " + std::to_string(error->code) + " " + error->description;
                     reports.push_back(line);
                   });
    // Settling lets the sheet appear, or an immediate failure arrive, before the test looks.
    driver.settle();
  }

  Driver driver;
  std::shared_ptr<OneScreenApp> app;
  ShareParams params{"文字", {"touxiang2.png"}, "http://example.org/a", "标题", 0};
  std::vector<std::string> reports;
};

TEST_F(ShareSheetTest, OffersThePlatformsThenThePlatformsOwnChoice) {
  share({SharePlatform::weChat, SharePlatform::qq});
  auto sheet = driver.sheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "分享到");
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"微信", "QQ", "取消"}));
  driver.pressAlertButton("QQ");
  sheet = driver.sheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "QQ");
  EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"发送", "发送失败", "取消"}));
  // Choosing a platform reports state 0 at once, before anything is chosen on that platform's own
  // sheet.
  EXPECT_EQ(reports, (std::vector<std::string>{"0 998"}));
  // The kit records the share, with the content from params, as soon as the platform is chosen.
  auto shares = ShareKit::shared().shares();
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].platformType, SharePlatform::qq);
  EXPECT_EQ(shares[0].params.text, "文字");
  EXPECT_EQ(shares[0].params.images, (std::vector<std::string>{"touxiang2.png"}));
  EXPECT_EQ(shares[0].params.url, "http://example.org/a");
  EXPECT_EQ(shares[0].params.title, "标题");
}

TEST_F(ShareSheetTest, EachOutcomeIsReportedOnceAndTheSheetGoes) {
  struct Case {
    const char* what;
    std::vector<std::string> presses;
    std::vector<std::string> expected;
    std::size_t shares;
  };
  const Case cases[] = {
      {"cancelled on the list", {"取消"}, {"3 0"}, 0},
      {"sent", {"微信", "发送"}, {"0 997", "1 997"}, 1},
      {"cancelled on the platform", {"微信", "取消"}, {"0 997", "3 997"}, 1},
      {"failed", {"邮件", "发送失败"}, {"0 18", "2 18 201 账号未设置"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ShareKit::shared() lasts across cases, so its recorded shares are cleared and the failure is
    // scripted again before every run.
    ShareKit::shared().reset();
    ShareKit::shared().scriptFailure({201, "账号未设置"});
    reports.clear();
    share({SharePlatform::weChat, SharePlatform::mail});
    for (const auto& press : c.presses) driver.pressAlertButton(press);
    EXPECT_EQ(reports, c.expected);
    EXPECT_FALSE(driver.sheet());
    // A platform chosen and then cancelled still counts one share; only cancelling on the list
    // leaves none.
    EXPECT_EQ(ShareKit::shared().shares().size(), c.shares);
  }
}

TEST_F(ShareSheetTest, AFailureCarriesTheKitsOwnErrorUnlessATestChoseOne) {
  share({SharePlatform::sms});
  driver.pressAlertButton("短信");
  driver.pressAlertButton("发送失败");
  // This test scripts no failure and expects code 208 with the kit's own description.
  EXPECT_EQ(reports.back(), "2 19 208 分享内容发送失败");
}

TEST_F(ShareSheetTest, NoPlatformFailsAtOnceWithoutASheet) {
  share({});
  // An empty list reports failure state 2 with platform 0 and code 0 straight away.
  EXPECT_EQ(reports, (std::vector<std::string>{"2 0 0 没有可分享的平台"}));
  EXPECT_FALSE(driver.sheet());
}

}  // namespace
}  // namespace platform::testing
