/*
 * Wraps the app delegate's hud calls and TRWeb requests for the account screens. Every request
 * callback holds the screen weakly and runs only while it still exists.
 */
#include "account/ScreenRequest.h"

#include <utility>

#include "app/AppDelegate.h"

namespace account {

void toastOn(platform::ViewController& screen, const std::string& text) {
  // Does nothing when there is no shared app delegate; loadingOn below does the same.
  if (auto app = AppDelegate::shared()) app->havenotext(app->hud, text, screen.view());
}

void loadingOn(platform::ViewController& screen, const std::string& text) {
  if (auto app = AppDelegate::shared()) app->havetextlongImage(app->hud, text, screen.view());
}

void sendFor(const std::shared_ptr<platform::ViewController>& screen, const std::string& endpoint,
             const TRWeb::Params& params, std::function<void(const std::string& message)> done) {
  std::weak_ptr<platform::ViewController> weak = screen;
  TRWeb::share().sendURL(
      endpoint, params, screen,
      [weak, done = std::move(done)](const platform::Json&, const std::optional<std::string>& message,
                                     std::int32_t) {
        // When the server sends no message, done gets an empty string; the int32 argument is
        // ignored.
        if (weak.lock()) done(message.value_or(""));
      },
      [weak](const platform::Json&, const std::optional<std::string>& message, std::int32_t) {
        // A refusal without a server message shows 服务器异常.
        if (auto self = weak.lock()) toastOn(*self, message.value_or("服务器异常"));
      },
      [weak] {
        if (auto self = weak.lock()) toastOn(*self, kConnectionTimeout);
      });
}

}  // namespace account
