#pragma once
// Short HUD messages, each on a HUD of its own that leaves its view when hidden: a
// success or error note with an icon that goes after 0.7 s, or a lasting message over
// a dimmed background. A missing view means the key window; with no window at all
// nothing shows.

#include <memory>
#include <string>

#include "controllers/ProgressHUD.h"
#include "views/View.h"

struct ProgressHUDShortcuts {
  static constexpr double kNoteSeconds = 0.7;

  // `icon` names a picture of the HUD's resource bundle ("hud.bundle/<icon>").
  static std::shared_ptr<platform::ProgressHUD> show(const std::string& text, const std::string& icon,
                                                     std::shared_ptr<platform::View> view);
  static std::shared_ptr<platform::ProgressHUD> showError(const std::string& text,
                                                          std::shared_ptr<platform::View> view = nullptr);
  static std::shared_ptr<platform::ProgressHUD> showSuccess(const std::string& text,
                                                            std::shared_ptr<platform::View> view = nullptr);
  // Stays until hidden.
  static std::shared_ptr<platform::ProgressHUD> showMessage(const std::string& text,
                                                            std::shared_ptr<platform::View> view = nullptr);
  // Hides the last HUD on the view; false when it has none.
  static bool hideHUDForView(std::shared_ptr<platform::View> view);
  static bool hideHUD();
};
