#include "app/ScreenRequest.h"

#include <utility>

#include "app/AppDelegate.h"

namespace app {

void toastOn(platform::ViewController& screen, const std::string& text) {
  if (auto delegate = AppDelegate::shared()) delegate->havenotext(delegate->hud, text, screen.view());
}

void loadingOn(platform::ViewController& screen, const std::string& text) {
  if (auto delegate = AppDelegate::shared()) delegate->havetextlongImage(delegate->hud, text, screen.view());
}

void hideHud() {
  if (auto delegate = AppDelegate::shared(); delegate && delegate->hud) delegate->hud->hide(true);
}

std::string refusalText(const std::optional<std::string>& message) {
  return message && !message->empty() ? *message : kServerFault;
}

void send(RequestPlan plan) {
  if (plan.loadingText) loadingOn(*plan.screen, *plan.loadingText);
  const RequestGeneration::Token token = plan.generation ? plan.generation->next() : 0;
  // Shared by the three outcomes, of which one runs: it holds the screen until then.
  auto held = std::make_shared<RequestPlan>(std::move(plan));
  // True when the outcome is to be shown: not overtaken by a newer request of its list.
  auto begin = [held, token] {
    if (held->always) held->always();
    if (held->generation && !held->generation->isCurrent(token)) {
      if (held->loadingText) hideHud();
      return false;
    }
    return true;
  };
  auto success = [held, begin](const platform::Json& root, const std::optional<std::string>& message, std::int32_t) {
    if (!begin()) return;
    if (held->hideOnSuccess && (held->loadingText || held->hideWithoutLoading)) hideHud();
    held->success(root, message.value_or(""));
  };
  auto failure = [held, begin](const platform::Json&, const std::optional<std::string>& message, std::int32_t) {
    if (!begin()) return;
    if (held->failure) {
      held->failure(message.value_or(""));
    } else {
      toastOn(*held->screen, refusalText(message));
    }
  };
  auto error = [held, begin] {
    if (!begin()) return;
    if (held->transportError) {
      held->transportError();
    } else {
      toastOn(*held->screen, kConnectionTimeout);
    }
  };
  auto& client = TRWeb::share();
  if (held->pictures) {
    client.sendPicURL(held->endpoint, *held->pictures, held->screen, std::move(success), std::move(failure),
                      std::move(error));
  } else if (held->positioning) {
    client.sendURLPOST(held->endpoint, held->params, held->screen, std::move(success), std::move(failure),
                       std::move(error));
  } else {
    client.sendURL(held->endpoint, held->params, held->screen, std::move(success), std::move(failure),
                   std::move(error));
  }
}

}  // namespace app
