/*
 * Gives the app's one HUD its three looks: a text toast that hides itself after kToastSeconds, a
 * spinner with text that stays until hidden, and an animated picture with black text on a clear
 * background. Each sets the text, mode and colours first, then putOn attaches the HUD to the given
 * view and shows it. A null HUD or view does nothing.
 */
#include "app/AppDelegate.h"

#include <vector>

#include "views/ImageView.h"

namespace {

// Bringing to front after adding puts the HUD above every subview the view already holds.
void putOn(const std::shared_ptr<platform::ProgressHUD>& hud, const std::shared_ptr<platform::View>& view) {
  view->addSubview(hud);
  view->bringSubviewToFront(hud);
  hud->show(true);
}

}  // namespace

// Showing again cancels a pending toast hide, so the new look stays up.
void AppDelegate::havenotext(const std::shared_ptr<platform::ProgressHUD>& hud, const std::string& text,
                             const std::shared_ptr<platform::View>& view) {
  if (!hud || !view) return;
  hud->setLabelText(text);
  hud->setMode(platform::HUDMode::text);
  hud->setLabelColor(platform::Color::white());
  hud->setColor(std::nullopt);
  putOn(hud, view);
  hud->hide(true, kToastSeconds);
}

void AppDelegate::havetextlong(const std::shared_ptr<platform::ProgressHUD>& hud, const std::string& text,
                               const std::shared_ptr<platform::View>& view) {
  if (!hud || !view) return;
  hud->setLabelText(text);
  hud->setMode(platform::HUDMode::indeterminate);
  hud->setLabelColor(platform::Color::white());
  hud->setColor(std::nullopt);
  putOn(hud, view);
}

void AppDelegate::havetextlongImage(const std::shared_ptr<platform::ProgressHUD>& hud, const std::string& text,
                                    const std::shared_ptr<platform::View>& view) {
  if (!hud || !view) return;
  hud->setLabelText(text);
  hud->setMode(platform::HUDMode::customView);
  auto picture = std::make_shared<platform::ImageView>(platform::Image::named("z1"));
  std::vector<platform::Image> frames;
  // Frames are looked up by name from 1 to kLoadingFrames, and a name with no image is skipped, so
  // the animation may have fewer frames than kLoadingFrames.
  for (int i = 1; i <= kLoadingFrames; ++i) {
    if (auto frame = platform::Image::named("z" + std::to_string(i))) frames.push_back(*frame);
  }
  picture->setAnimationImages(std::move(frames));
  picture->setAnimationDuration(kLoadingCycleSeconds);
  picture->setAnimationRepeatCount(-1);
  picture->startAnimating();
  hud->setCustomView(picture);
  hud->setLabelColor(platform::Color::black());
  hud->setColor(platform::Color::clear());
  putOn(hud, view);
}
