#pragma once
// The movie screen: plays the one sample movie full screen with the player's own
// full-screen controls, the device turned to landscape while the player is in full
// screen. While the movie loads it shows the spinner "正在加载" and an exit button
// "退出"; the first playing hides both for good. Leaving full screen (the player's own
// control, the movie's end, or the exit) turns the device back to portrait and always
// shows the navigation bar again, whose "退出播放" leaves the screen. The end of the
// movie, or a movie that cannot be loaded, leaves the screen open with embedded
// controls, from which it can be played again.
//
// The movie is "media/sample.mov" under the main base URL. The player stops, and its
// timer ends, when the screen leaves its navigation stack.

#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "core/NotificationCenter.h"
#include "media/MoviePlayerController.h"
#include "views/Button.h"

class AppDelegate;

class videoViewController : public platform::ViewController {
 public:
  static constexpr const char* kMoviePath = "media/sample.mov";

  ~videoViewController() override;

  std::string className() const override { return "videoViewController"; }

  // The player, made on first use and kept for the screen's life.
  std::shared_ptr<platform::MoviePlayerController> moviePlayer();
  // The movie's web address: the main base URL and the sample path, escaped.
  std::string getNetworkUrl() const;

  void MPMoviePlayerWillEnterFullscreen();
  void backd();
  void backToPrevious();

  std::weak_ptr<AppDelegate> app;
  std::weak_ptr<platform::Button> backs;

 protected:
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

 private:
  void addNotification();
  void removeNotifications();
  void mediaPlayerPlaybackStateChange(const platform::Notification&);
  void mediaPlayerPlaybackFinished(const platform::Notification&);
  void willEnterFullscreen(const platform::Notification&) { MPMoviePlayerWillEnterFullscreen(); }
  void willExitFullscreen(const platform::Notification&) { backd(); }
  void hideHUD();

  std::shared_ptr<platform::MoviePlayerController> moviePlayer_;
};
