#pragma once
// The application delegate: the app's hub. It owns the one HUD of the whole app and
// offers the three looks every screen shows it in: a loading picture, a spinner and a
// one-second toast. The HUD moves to the view each look is shown in, so a look shown
// while another is up takes it over, a toast's pending hide included.

#include <memory>
#include <string>

#include "controllers/Application.h"
#include "controllers/ProgressHUD.h"
#include "views/View.h"

class AppDelegate : public platform::ApplicationDelegate {
 public:
  static constexpr double kToastSeconds = 1.0;
  static constexpr int kLoadingFrames = 12;
  static constexpr double kLoadingCycleSeconds = 1.0;

  bool didFinishLaunching() override;

  // A text toast in the default dark box; it hides itself 1 second after it shows.
  void havenotext(const std::shared_ptr<platform::ProgressHUD>& hud, const std::string& text,
                  const std::shared_ptr<platform::View>& view);
  // A spinner with the text in the default dark box, until the caller hides it.
  void havetextlong(const std::shared_ptr<platform::ProgressHUD>& hud, const std::string& text,
                    const std::shared_ptr<platform::View>& view);
  // The loading look: the pictures "z1" to "z12" cycling once a second without end
  // above the text in black, without a box, until the caller hides it.
  void havetextlongImage(const std::shared_ptr<platform::ProgressHUD>& hud, const std::string& text,
                         const std::shared_ptr<platform::View>& view);

  // The one HUD of the app; made at launch, never replaced.
  std::shared_ptr<platform::ProgressHUD> hud;
};
