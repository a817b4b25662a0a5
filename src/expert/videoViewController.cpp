/*
 * Runs the movie screen around one lazily made player. moviePlayer() creates the player from
 * getNetworkUrl on its first call and lays its view over the screen's bounds, so every later call,
 * including those from the notification handlers, reaches the same player. viewDidLoad starts
 * playback full screen, registers four notifications from that player and adds a temporary exit
 * button; the handlers then drive the spinner, the exit button and the orientation. backd is the
 * shared way out of full screen. The observers are removed and the player stopped when the screen
 * leaves its navigation stack, and again in the destructor.
 */
#include "expert/videoViewController.h"

#include <algorithm>

#include "app/AppDelegate.h"
#include "controllers/Application.h"
#include "controllers/NavigationController.h"
#include "core/DebugLog.h"
#include "core/PercentEscape.h"
#include "media/MoviePlayerView.h"
#include "net/TRWeb.h"

namespace {

std::string stateNumber(platform::PlaybackState state) { return std::to_string(static_cast<int>(state)); }

}  // namespace

videoViewController::~videoViewController() {
  // Observers are removed before the stop, so the screen's handlers are not run from its own
  // destructor.
  removeNotifications();
  if (moviePlayer_) moviePlayer_->stop();
}

std::shared_ptr<platform::MoviePlayerController> videoViewController::moviePlayer() {
  if (!moviePlayer_) {
    moviePlayer_ = platform::MoviePlayerController::make(getNetworkUrl());
    moviePlayer_->view()->setFrame(view()->bounds());
    view()->addSubview(moviePlayer_->view());
  }
  return moviePlayer_;
}

std::string videoViewController::getNetworkUrl() const {
  return platform::escapeForURL(TRWeb::share().baseURL() + kMoviePath);
}

void videoViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  auto player = moviePlayer();
  player->prepareToPlay();
  player->setControlStyle(platform::MovieControlStyle::fullscreen);
  MPMoviePlayerWillEnterFullscreen();
  player->play();
  // Must come after moviePlayer() has run, because addNotification reads moviePlayer_ directly.
  // Called earlier, it would register with a null sender instead of this player.
  addNotification();
  if (auto delegate = app.lock()) delegate->havetextlong(delegate->hud, "正在加载", view());
  player->setShouldAutoplay(true);

  // Added after the player's view, so the exit button sits above it.
  auto exit = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{10, 10, 80, 40});
  exit->setTitle("退出");
  platform::onTap(*exit, this, "backToPrevious", &videoViewController::backToPrevious);
  view()->addSubview(exit);
  backs = exit;

  setPrefersNavigationBarHidden(true);
  if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
  auto weak = weakThis<videoViewController>();
  navigationItem().setLeftBarButtonItem(platform::BarButtonItem::withTitle("退出播放", [weak] {
    if (auto self = weak.lock()) self->backToPrevious();
  }));
}

void videoViewController::viewDidDisappear(bool) {
  // Popped: the player goes quiet now, whoever still holds the screen.
  auto stack = navigationController();
  // Tells leaving the stack apart from being covered. The player stops only when this screen has
  // no stack or is no longer among the stack's controllers. A screen pushed on top leaves the
  // movie playing.
  const bool popped = !stack || std::find(stack->viewControllers().begin(), stack->viewControllers().end(),
                                          shared_from_this()) == stack->viewControllers().end();
  // Reads moviePlayer_ rather than moviePlayer(), so a disappearing screen never creates a player.
  if (!popped || !moviePlayer_) return;
  removeNotifications();
  moviePlayer_->stop();
}

void videoViewController::MPMoviePlayerWillEnterFullscreen() {
  platform::Application::shared().rotateDevice(platform::InterfaceOrientation::landscapeRight);
  moviePlayer()->setFullscreen(true, false);
}

void videoViewController::backd() {
  moviePlayer()->setFullscreen(false, false);
  platform::Application::shared().rotateDevice(platform::InterfaceOrientation::portrait);
  // Whether or not the device turned, the way back needs the bar.
  setPrefersNavigationBarHidden(false);
  if (auto stack = navigationController()) stack->setNavigationBarHidden(false);
}

void videoViewController::backToPrevious() {
  backd();
  if (auto stack = navigationController()) stack->popViewController(true);
}

void videoViewController::addNotification() {
  auto& centre = platform::NotificationCenter::defaultCenter();
  auto self = sharedThis<videoViewController>();
  // The player's address is the sender filter, so only this player's notifications reach the
  // handlers.
  const void* player = moviePlayer_.get();
  centre.addObserver(self, &videoViewController::mediaPlayerPlaybackStateChange,
                     platform::kMoviePlaybackStateDidChangeNotification, player);
  centre.addObserver(self, &videoViewController::mediaPlayerPlaybackFinished,
                     platform::kMoviePlaybackDidFinishNotification, player);
  centre.addObserver(self, &videoViewController::willEnterFullscreen,
                     platform::kMovieWillEnterFullscreenNotification, player);
  centre.addObserver(self, &videoViewController::willExitFullscreen, platform::kMovieWillExitFullscreenNotification,
                     player);
}

void videoViewController::removeNotifications() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

void videoViewController::mediaPlayerPlaybackStateChange(const platform::Notification&) {
  auto player = moviePlayer();
  if (player->playbackState() == platform::PlaybackState::interrupted) {
    platform::debugLog("正在加载");
    hideHUD();
  }
  // Stopped and paused leave the spinner as it is; every other state hides it.
  switch (player->playbackState()) {
    case platform::PlaybackState::stopped:
      platform::debugLog("停止播放.");
      return;
    case platform::PlaybackState::paused:
      platform::debugLog("暂停播放.");
      player->setShouldAutoplay(true);
      platform::debugLog("播放状态:" + stateNumber(player->playbackState()));
      return;
    case platform::PlaybackState::playing:
      platform::debugLog("正在播放...");
      // Only the first playing removes the button. backs is weak, so once the view lets the button
      // go, later calls find nothing.
      if (auto exit = backs.lock()) exit->removeFromSuperview();
      hideHUD();
      return;
    default:
      hideHUD();
      platform::debugLog("播放状态:" + stateNumber(player->playbackState()));
      return;
  }
}

void videoViewController::mediaPlayerPlaybackFinished(const platform::Notification&) {
  platform::debugLog("播放完成." + stateNumber(moviePlayer()->playbackState()));
  // Leaves full screen, then switches to embedded controls so the movie can be started again from
  // the screen.
  backd();
  hideHUD();
  moviePlayer()->setControlStyle(platform::MovieControlStyle::embedded);
}

void videoViewController::hideHUD() {
  if (auto delegate = app.lock(); delegate && delegate->hud) delegate->hud->hide(true);
}
