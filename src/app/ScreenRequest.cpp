#include "app/ScreenRequest.h"

#include <utility>

#include "app/AppDelegate.h"
#include "core/InBackground.h"

namespace app {

void toastOn(platform::ViewController& screen, const std::string& text) {
  if (auto delegate = AppDelegate::shared()) delegate->havenotext(delegate->hud, text, screen.view());
}

void toastOverWindow(const std::string& text) {
  if (auto delegate = AppDelegate::shared()) delegate->havenotext(delegate->hud, text, delegate->window);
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
  // An overtaken one still ends the HUD a shown one of the same outcome would end: its
  // loading look on any outcome (rows or a toast would take it over), and on success
  // the HUD a hiding request ends. A hiding request's refusal ends nothing, so a toast
  // of the newer request stays.
  auto begin = [held, token](bool succeeded) {
    if (held->always) held->always();
    if (held->generation && !held->generation->isCurrent(token)) {
      if (held->loadingText || (succeeded && held->hideWithoutLoading)) hideHud();
      return false;
    }
    return true;
  };
  auto toast = [held](const std::string& text) {
    if (held->toastsOverWindow) {
      toastOverWindow(text);
    } else {
      toastOn(*held->screen, text);
    }
  };
  auto success = [held, begin, token](const platform::Json& root, const std::optional<std::string>& message,
                                      std::int32_t) {
    if (!begin(true)) return;
    const bool hides = held->loadingText || held->hideWithoutLoading;
    if (held->mapRows) {
      platform::runInBackground([map = held->mapRows, root] { return map(root); },
                                [held, token, hides](std::any rows) {
                                  const bool overtaken = held->generation && !held->generation->isCurrent(token);
                                  if (hides) hideHud();
                                  if (!overtaken) held->showRows(std::move(rows));
                                });
      return;
    }
    if (held->hideOnSuccess && hides) hideHud();
    held->success(root, message.value_or(""));
  };
  auto failure = [held, begin, toast](const platform::Json&, const std::optional<std::string>& message, std::int32_t) {
    if (!begin(false)) return;
    if (held->failure) {
      held->failure(message.value_or(""));
    } else {
      toast(refusalText(message));
    }
  };
  auto error = [held, begin, toast] {
    if (!begin(false)) return;
    if (held->transportError) {
      held->transportError();
    } else {
      toast(kConnectionTimeout);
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
