/*
 * Builds one-off HUDs on a given view or, when none is given, on the key window. addedTo makes a
 * fresh HUD, attaches it, sets its label and marks it to leave its superview once hidden, so
 * callers never remove it. show and its error and success wrappers add an icon from hud.bundle and
 * schedule the hide right away. showMessage dims the background and stays until hideHUDForView
 * hides it.
 */
#include "ui/ProgressHUDShortcuts.h"

#include "controllers/Application.h"
#include "controllers/Window.h"
#include "views/ImageView.h"

namespace {

// A null view falls back to the key window, which may itself be null; every caller checks for
// that.
std::shared_ptr<platform::View> orKeyWindow(std::shared_ptr<platform::View> view) {
  if (view) return view;
  return platform::Application::shared().keyWindow();
}

std::shared_ptr<platform::ProgressHUD> addedTo(const std::shared_ptr<platform::View>& view, const std::string& text) {
  auto hud = std::make_shared<platform::ProgressHUD>();
  // The HUD is attached before any text or mode is set, so it already has a superview when it is
  // configured.
  view->addSubview(hud);
  hud->setLabelText(text);
  hud->setRemoveFromSuperviewOnHide(true);
  return hud;
}

}  // namespace

std::shared_ptr<platform::ProgressHUD> ProgressHUDShortcuts::show(const std::string& text, const std::string& icon,
                                                                  std::shared_ptr<platform::View> view) {
  view = orKeyWindow(std::move(view));
  if (!view) return nullptr;
  auto hud = addedTo(view, text);
  hud->setCustomView(std::make_shared<platform::ImageView>(platform::Image::named("hud.bundle/" + icon)));
  hud->setMode(platform::HUDMode::customView);
  hud->show(true);
  // The hide is scheduled right after the show, so the note disappears 0.7 s later without the
  // caller doing anything.
  hud->hide(true, kNoteSeconds);
  return hud;
}

std::shared_ptr<platform::ProgressHUD> ProgressHUDShortcuts::showError(const std::string& text,
                                                                       std::shared_ptr<platform::View> view) {
  return show(text, "error.png", std::move(view));
}

std::shared_ptr<platform::ProgressHUD> ProgressHUDShortcuts::showSuccess(const std::string& text,
                                                                         std::shared_ptr<platform::View> view) {
  return show(text, "success.png", std::move(view));
}

std::shared_ptr<platform::ProgressHUD> ProgressHUDShortcuts::showMessage(const std::string& text,
                                                                         std::shared_ptr<platform::View> view) {
  view = orKeyWindow(std::move(view));
  if (!view) return nullptr;
  auto hud = addedTo(view, text);
  // No hide is scheduled here; the HUD stays until hideHUDForView or hideHUD runs on the same
  // view.
  hud->setDimBackground(true);
  hud->show(true);
  return hud;
}

bool ProgressHUDShortcuts::hideHUDForView(std::shared_ptr<platform::View> view) {
  view = orKeyWindow(std::move(view));
  // Only the single HUD that hudForView returns is hidden; any other HUD on the same view stays.
  auto hud = view ? platform::ProgressHUD::hudForView(*view) : nullptr;
  if (!hud) return false;
  hud->hide(true);
  return true;
}

// A null view makes hideHUDForView look on the key window.
bool ProgressHUDShortcuts::hideHUD() { return hideHUDForView(nullptr); }
