/*
 * Builds the view every picker shows headless, and the presentation check that every picker action
 * makes before anything else.
 */
#include "media/PickerScreen.h"

#include <stdexcept>

#include "controllers/Screen.h"
#include "views/Button.h"
#include "views/Label.h"

namespace platform {

std::shared_ptr<View> makePickerScreenView(const std::string& title, bool dark, std::function<void()> cancel) {
  Rect screen = Screen::main().bounds();
  auto root = std::make_shared<View>(screen);
  root->setBackgroundColor(dark ? Color::black() : Color::white());
  // The title spans the whole width just under the status bar, and the cancel button lies over its
  // right 60 points; both are one navigation bar high.
  auto titleLabel =
      std::make_shared<Label>(Rect{0, Screen::kStatusBarHeight, screen.width(), Screen::kNavigationBarHeight});
  titleLabel->setText(title);
  root->addSubview(titleLabel);
  auto cancelButton = std::make_shared<Button>(ButtonType::system, Rect{screen.width() - 60, Screen::kStatusBarHeight,
                                                                        60, Screen::kNavigationBarHeight});
  cancelButton->setTitle("取消");
  cancelButton->addTarget(root.get(), "cancel", [cancel = std::move(cancel)](Control&) { cancel(); });
  root->addSubview(cancelButton);
  return root;
}

void requirePresented(const ViewController& picker) {
  // Presented here means only having a presenting controller.
  if (!picker.presentingViewController()) throw std::logic_error("the picker is not on screen");
}

}  // namespace platform
