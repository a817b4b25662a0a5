#pragma once
// The movie player's view: where the movie would show, and the player's controls for
// its control style, at its top right corner (clear of bars that may cover its foot):
// - none: no controls;
// - embedded and full screen: "播放" (or "暂停" while playing) and "全屏" (or "退出全屏"
//   while in full screen), with the test ids "player.play" and "player.fullscreen".
// A person reads it as the player (reader/ScreenReading.h): its address, state,
// position and length, and whether it is in full screen.

#include <memory>

#include "views/Button.h"
#include "views/View.h"

namespace platform {

class MoviePlayerController;

class MoviePlayerView : public View {
 public:
  static constexpr double kControlHeight = 44;
  static constexpr double kControlWidth = 80;
  static constexpr double kMargin = 10;

  explicit MoviePlayerView(std::weak_ptr<MoviePlayerController> player);

  std::string className() const override { return "MoviePlayerView"; }
  std::shared_ptr<MoviePlayerController> player() const { return player_.lock(); }
  // "全屏", or "退出全屏" while in full screen.
  const std::shared_ptr<Button>& fullscreenButton() const { return fullscreenButton_; }

  // Shows the controls for the player's state; the player calls it on every change.
  void refreshControls();
  void layoutSubviews() override;

 private:
  void playOrPause();
  void toggleFullscreen();

  std::weak_ptr<MoviePlayerController> player_;
  std::shared_ptr<Button> playButton_;
  std::shared_ptr<Button> fullscreenButton_;
};

}  // namespace platform
