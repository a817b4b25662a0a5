// The one road back to the sign-in screen.
#include <utility>

#include "app/AppDelegate.h"
#include "app/ChatBadge.h"
#include "model/NewCount.h"

namespace {

// The screen that can present now: the root, or the last screen of the chain of
// screens presented over it.
std::shared_ptr<platform::ViewController> topPresenter(const std::shared_ptr<platform::ViewController>& root) {
  auto top = root;
  while (top) {
    auto next = top->presentedViewController();
    if (!next) break;
    top = next;
  }
  return top;
}

}  // namespace

void AppDelegate::backToSignIn(std::shared_ptr<platform::ViewController> screen, std::optional<std::string> toast) {
  // The kit's order: disconnect, disconnect keeping push delivery, log out. The old
  // session's chats go with it, and so does the chat tab's count of them.
  auto& kit = platform::IMKit::shared();
  kit.disconnect();
  kit.disconnect(true);
  kit.logout();
  if (myTabar) setChatBadge(*myTabar, 0);
  // Nor may the next account's hub show this one's unread notices before its own count.
  NewCount::share().forget();
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  auto showToast = [weak, toast = std::move(toast)] {
    auto self = weak.lock();
    if (self && toast) self->havenotext(self->hud, *toast, self->window);
  };
  auto root = rootScreen();
  if (std::dynamic_pointer_cast<platform::TabBarController>(root)) {
    // A screen that is gone or covered cannot present: the sign-in screen must still
    // show, so the top-most screen presents it.
    auto presenter = screen && screen->isOnScreen() && !screen->presentedViewController() ? screen
                                                                                          : topPresenter(root);
    presenter->presentViewController(makeSignInStack(kReturnSignInTitleSize), true, std::move(showToast));
    return;
  }
  // The tab shell was presented over the first sign-in screen: dismissing it (and
  // whatever it presents) uncovers that screen.
  auto presenter = myTabar ? myTabar->presentingViewController() : nullptr;
  if (presenter) {
    presenter->dismissViewController(true, std::move(showToast));
  } else {
    showToast();
  }
}
