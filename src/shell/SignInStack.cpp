/*
 * The appearance change comes before the stack is made, so the new stack's bar takes the
 * background as well.
 */
#include "shell/SignInStack.h"

#include "account/loginViewController.h"
#include "app/BarStyle.h"

std::shared_ptr<platform::NavigationController> makeSignInStack(double titleSize) {
  platform::NavigationBar::appearance().backgroundImage = kBarBackgroundImage;
  auto stack = platform::NavigationController::withRoot(std::make_shared<loginViewController>());
  styleBarTextWhite(*stack->navigationBar(), titleSize);
  return stack;
}
