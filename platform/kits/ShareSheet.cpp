/*
 * Runs one share as a session object: an action sheet of platforms, then a second sheet for the
 * chosen platform, with each step reported to the caller's handler. The kit's held pointer is the
 * session's only owner, since each sheet refers to it weakly. Finishing releases that hold, and a
 * session already replaced by a newer one releases nothing.
 */
#include "kits/ShareSheet.h"

#include <string>

#include "controllers/ActionSheet.h"

namespace platform {

namespace {

// One open share: the platform list, then the chosen platform's own sheet.
class ShareSession : public ActionSheetDelegate, public std::enable_shared_from_this<ShareSession> {
 public:
  ShareSession(std::weak_ptr<View> view, std::vector<int> platforms, ShareParams params, ShareStateHandler onState)
      : view_(std::move(view)), platforms_(std::move(platforms)), params_(std::move(params)),
        onState_(std::move(onState)) {}

  void showPlatforms() {
    std::vector<std::string> names;
    for (int type : platforms_) names.push_back(sharePlatformName(type));
    show(kShareSheetTitle, std::move(names));
  }

  void clickedButtonAtIndex(ActionSheet& sheet, int index) override {
    // finish may drop the kit's last reference to this session, so this local one keeps it alive
    // until the call returns.
    auto keep = shared_from_this();
    if (index == sheet.cancelButtonIndex()) return finish(ShareState::cancel, std::nullopt);
    // The first press picks the platform by its index in platforms_; a later press comes from the
    // platform's own sheet.
    if (!chosen_) {
      chosen_ = platforms_.at(static_cast<std::size_t>(index));
      report(ShareState::begin, std::nullopt);
      ShareKit::shared().recordShare({*chosen_, params_});
      show(sharePlatformName(*chosen_), {kShareSendButton, kShareFailButton});
      return;
    }
    if (sheet.buttonTitles().at(static_cast<std::size_t>(index)) == kShareSendButton) {
      finish(ShareState::success, std::nullopt);
    } else {
      finish(ShareState::fail, ShareKit::shared().failure());
    }
  }

 private:
  void show(std::string title, std::vector<std::string> buttons) {
    auto sheet = std::make_shared<ActionSheet>(std::move(title), weak_from_this(), kShareCancelButton, std::nullopt,
                                               std::move(buttons));
    sheet->showInView(view_.lock());
  }

  void report(ShareState state, const std::optional<ShareError>& error) {
    if (onState_) onState_(state, chosen_.value_or(0), error);
  }

  void finish(ShareState state, const std::optional<ShareError>& error) {
    ShareKit::shared().releaseOpenSheet(this);
    report(state, error);
  }

  std::weak_ptr<View> view_;
  std::vector<int> platforms_;
  ShareParams params_;
  ShareStateHandler onState_;
  std::optional<int> chosen_;
};

}  // namespace

void showShareSheet(const std::shared_ptr<View>& view, std::vector<int> platforms, ShareParams params,
                    ShareStateHandler onState) {
  if (platforms.empty()) {
    if (onState) onState(ShareState::fail, 0, ShareError{0, "没有可分享的平台"});
    return;
  }
  auto session = std::make_shared<ShareSession>(view, std::move(platforms), std::move(params), std::move(onState));
  // Held before showing, because the sheet keeps only a weak reference to the session.
  ShareKit::shared().holdOpenSheet(session);
  session->showPlatforms();
}

}  // namespace platform
