/*
 * Keeps the play and full-screen buttons in step with a player it holds weakly. The player calls
 * refreshControls() after each change, which sets the buttons' titles, adds or removes them, and
 * lays them out at the top right. A tap goes back to the player through playOrPause() or
 * toggleFullscreen().
 */
#include "media/MoviePlayerView.h"

#include "media/MoviePlayerController.h"

namespace platform {

MoviePlayerView::MoviePlayerView(std::weak_ptr<MoviePlayerController> player)
    : player_(std::move(player)), playButton_(std::make_shared<Button>()),
      fullscreenButton_(std::make_shared<Button>()) {
  setBackgroundColor(Color::black());
  playButton_->setTestId("player.play");
  fullscreenButton_->setTestId("player.fullscreen");
  playButton_->addTarget(this, "playOrPause:", [this](Control&) { playOrPause(); });
  fullscreenButton_->addTarget(this, "toggleFullscreen:", [this](Control&) { toggleFullscreen(); });
}

void MoviePlayerView::refreshControls() {
  auto player = player_.lock();
  // With no player left, or with the style none, both buttons leave the view.
  const bool shown = player && player->controlStyle() != MovieControlStyle::none;
  if (!shown) {
    playButton_->removeFromSuperview();
    fullscreenButton_->removeFromSuperview();
    return;
  }
  playButton_->setTitle(player->playbackState() == PlaybackState::playing ? "暂停" : "播放");
  fullscreenButton_->setTitle(player->isFullscreen() ? "退出全屏" : "全屏");
  // Each button is added only when it is not already in a superview, so repeated refreshes don't
  // add it twice.
  if (!playButton_->superview()) addSubview(playButton_);
  if (!fullscreenButton_->superview()) addSubview(fullscreenButton_);
  layoutSubviews();
}

void MoviePlayerView::layoutSubviews() {
  View::layoutSubviews();
  // At width 320 the right edge is 310, putting the full-screen button at x 230 and the play
  // button at x 150, both at y 10.
  const double right = bounds().width() - kMargin;
  fullscreenButton_->setFrame({right - kControlWidth, kMargin, kControlWidth, kControlHeight});
  playButton_->setFrame({right - 2 * kControlWidth, kMargin, kControlWidth, kControlHeight});
}

void MoviePlayerView::playOrPause() {
  auto player = player_.lock();
  if (!player) return;
  if (player->playbackState() == PlaybackState::playing) {
    player->pause();
  } else {
    player->play();
  }
}

void MoviePlayerView::toggleFullscreen() {
  if (auto player = player_.lock()) player->setFullscreen(!player->isFullscreen(), true);
}

}  // namespace platform
