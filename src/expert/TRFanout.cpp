/*
 * Maps share results to alerts and opens the share sheet. `shareViecontroller` shows the sheet
 * with `sampleContent` and the kit's active platforms. For each reported state its callback asks
 * `outcomeOf` for an alert, which is shown with no delegate, so its only button just dismisses it.
 */
#include "expert/TRFanout.h"

#include "controllers/AlertView.h"
#include "kits/ShareSheet.h"
#include "net/TRWeb.h"

namespace {

constexpr int kNotSetUp = 201;

}  // namespace

platform::ShareParams TRFanout::sampleContent() {
  // The link joins the web client's current base URL with the about page's path at call time, so
  // changing the base URL changes later shares.
  return {kText, {kImage}, TRWeb::share().baseURL() + kLinkPath, kTitle, 0};
}

std::optional<TRFanout::Outcome> TRFanout::outcomeOf(platform::ShareState state, int platformType,
                                                     const std::optional<platform::ShareError>& error) {
  switch (state) {
    case platform::ShareState::success:
      return Outcome{"分享成功", "", "确定"};
    case platform::ShareState::cancel:
      return Outcome{"分享已取消", "", "确定"};
    case platform::ShareState::fail: {
      // A failure with no error object counts as code 0, so it never takes the mail or
      // text-message explanation and shows an empty message.
      const int code = error ? error->code : 0;
      if (platformType == platform::SharePlatform::mail && code == kNotSetUp) return Outcome{"分享失败", kMailFailure, "OK"};
      if (platformType == platform::SharePlatform::sms && code == kNotSetUp) return Outcome{"分享失败", kSmsFailure, "OK"};
      return Outcome{"分享失败", error ? error->description : "", "OK"};
    }
    case platform::ShareState::begin:
      return std::nullopt;
  }
  // Reached only for a state value outside the listed cases; it shows nothing, as `begin` does.
  return std::nullopt;
}

void TRFanout::shareViecontroller(const std::shared_ptr<platform::ViewController>& screen) {
  // A null screen opens no sheet and produces no alert.
  if (!screen) return;
  platform::showShareSheet(screen->view(), platform::ShareKit::shared().activePlatforms(), sampleContent(),
                           [](platform::ShareState state, int platformType,
                              const std::optional<platform::ShareError>& error) {
                             auto outcome = outcomeOf(state, platformType, error);
                             if (!outcome) return;
                             auto alert = std::make_shared<platform::AlertView>(
                                 outcome->title, outcome->message, std::weak_ptr<platform::AlertViewDelegate>(),
                                 outcome->button);
                             alert->show();
                           });
}
