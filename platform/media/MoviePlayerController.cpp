/*
 * Drives a player from its address to its end. load() opens the address once, by fetch or from
 * disk, and loaded() turns what it got into a MovieTimeline or an error finish. Play, pause and
 * stop change the state only through setState(), which refreshes the view and posts the change.
 * The timeline's end leads to reachedEnd(). wantsPlay_ and stopRequested_ carry requests made
 * before the movie is playable to the moment loaded() runs, and each asynchronous callback holds
 * the player weakly, so a player that has gone is not touched.
 */
#include "media/MoviePlayerController.h"

#include <fstream>
#include <iterator>
#include <span>

#include "core/DebugLog.h"
#include "core/InBackground.h"
#include "core/NotificationCenter.h"
#include "core/RunLoop.h"
#include "media/MovieLength.h"
#include "media/MoviePlayerView.h"
#include "media/MovieTimeline.h"

namespace platform {

namespace {

// What opening an address gave: the length, or why there is none.
struct Opened {
  std::optional<Millis> length;
  std::string error;
};

Opened readMovie(const std::string& bytes, const std::string& where) {
  // Views the string's chars as bytes in place; no copy is made.
  auto length = movieLengthMs(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!length) return {std::nullopt, where + " holds no movie whose length can be read"};
  return {*length, ""};
}

Opened openFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, "cannot open " + path.string()};
  // The whole file is read into memory before its boxes are walked.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return readMovie(bytes, path.string());
}

bool isWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

std::shared_ptr<MoviePlayerController> MoviePlayerController::make(std::string contentURL) {
  auto player = std::make_shared<MoviePlayerController>(std::move(contentURL));
  // The view needs the player as a weak pointer, which exists only once the player is shared, so
  // the view is made here and not in the constructor.
  player->view_ = std::make_shared<MoviePlayerView>(player);
  player->view_->refreshControls();
  return player;
}

MoviePlayerController::MoviePlayerController(std::string contentURL) : contentURL_(std::move(contentURL)) {}

MoviePlayerController::~MoviePlayerController() = default;

void MoviePlayerController::prepareToPlay() { load(); }

void MoviePlayerController::play() {
  // A later play() clears an earlier stop()'s hold on autoplay.
  stopRequested_ = false;
  if (state_ == PlaybackState::playing) return;
  if (timeline_) {
    startPlaying();
    return;
  }
  // Not playable yet, so the request waits in wantsPlay_ for loaded(). load() opens the address at
  // most once, so after a failed open this changes nothing further.
  wantsPlay_ = true;
  load();
}

void MoviePlayerController::pause() {
  wantsPlay_ = false;
  // Only the playing state has a running timeline to pause, so timeline_ is set whenever this
  // check passes.
  if (state_ != PlaybackState::playing) return;
  timeline_->pause();
  setState(PlaybackState::paused);
}

void MoviePlayerController::stop() {
  wantsPlay_ = false;
  stopRequested_ = true;
  // Runs even when paused, so the position returns to 0.
  if (timeline_) timeline_->stop();
  if (state_ != PlaybackState::stopped) setState(PlaybackState::stopped);
}

std::optional<Millis> MoviePlayerController::duration() const {
  if (!timeline_) return std::nullopt;
  return timeline_->length();
}

Millis MoviePlayerController::currentPlaybackTime() const { return timeline_ ? timeline_->position() : 0; }

void MoviePlayerController::setFullscreen(bool fullscreen, bool) {
  if (fullscreen == fullscreen_) return;
  fullscreen_ = fullscreen;
  view_->refreshControls();
  post(fullscreen ? kMovieWillEnterFullscreenNotification : kMovieWillExitFullscreenNotification);
  post(fullscreen ? kMovieDidEnterFullscreenNotification : kMovieDidExitFullscreenNotification);
}

void MoviePlayerController::setControlStyle(MovieControlStyle style) {
  controlStyle_ = style;
  view_->refreshControls();
}

void MoviePlayerController::setShouldAutoplay(bool autoplay) { shouldAutoplay_ = autoplay; }

void MoviePlayerController::load() {
  // This guard keeps prepareToPlay(), play() and autoplay from opening the address twice.
  if (loadStarted_) return;
  loadStarted_ = true;
  loading_ = true;
  std::weak_ptr<MoviePlayerController> weak = weak_from_this();
  if (isWebAddress(contentURL_)) {
    HttpRequest request;
    request.url = contentURL_;
    request.timeout = std::chrono::milliseconds(kFetchTimeoutMs);
    transfers_.start(std::move(request), [weak, url = contentURL_](HttpReply reply) {
      Opened opened;
      if (!reply.received) {
        opened.error = url + " not reached: " + reply.transportError;
      } else if (reply.status < 200 || reply.status > 299) {
        opened.error = url + " answered status " + std::to_string(reply.status);
      } else {
        opened = readMovie(reply.body, url);
      }
      // The result is handed to the main run loop, so loaded() runs there and not in the
      // transfer's callback.
      RunLoop::main().post([weak, opened = std::move(opened)] {
        if (auto player = weak.lock()) player->loaded(opened.length, opened.error);
      });
    });
    return;
  }
  std::filesystem::path path = contentURL_.starts_with("file://") ? contentURL_.substr(7) : contentURL_;
  runInBackground([path] { return openFile(path); },
                  [weak](Opened opened) {
                    if (auto player = weak.lock()) player->loaded(opened.length, opened.error);
                  });
}

void MoviePlayerController::loaded(std::optional<Millis> length, std::string error) {
  loading_ = false;
  if (length) {
    std::weak_ptr<MoviePlayerController> weak = weak_from_this();
    timeline_ = MovieTimeline::make(*length, [weak] {
      if (auto player = weak.lock()) player->reachedEnd();
    });
    // MovieTimeline::make() gives none for a negative length or one past its longest, so a
    // readable length can still end in an error.
    if (!timeline_) error = contentURL_ + " gives a length no movie has: " + std::to_string(*length) + " ms";
  }
  if (!timeline_) {
    debugLog("movie player: " + error);
    loadError_ = error;
    wantsPlay_ = false;
    view_->refreshControls();
    finish(MovieFinishReason::playbackError, error);
    return;
  }
  loadState_ = kMovieLoadStatePlayable | kMovieLoadStatePlaythroughOK;
  post(kMovieLoadStateDidChangeNotification);
  // Plays when play() asked for it, or by autoplay unless stop() came first.
  if (wantsPlay_ || (shouldAutoplay_ && !stopRequested_)) startPlaying();
}

void MoviePlayerController::startPlaying() {
  wantsPlay_ = false;
  timeline_->play();
  setState(PlaybackState::playing);
}

// The timeline has already stopped with its position at the length, so the state change is posted
// before the finish.
void MoviePlayerController::reachedEnd() {
  setState(PlaybackState::stopped);
  finish(MovieFinishReason::playbackEnded, std::nullopt);
}

void MoviePlayerController::setState(PlaybackState state) {
  state_ = state;
  view_->refreshControls();
  post(kMoviePlaybackStateDidChangeNotification);
}

void MoviePlayerController::finish(MovieFinishReason reason, const std::optional<std::string>& error) {
  UserInfo info{{"reason", reason}};
  if (error) info["error"] = *error;
  NotificationCenter::defaultCenter().post(kMoviePlaybackDidFinishNotification, this, std::move(info));
}

void MoviePlayerController::post(const char* name) const { NotificationCenter::defaultCenter().post(name, this); }

std::string playbackStateText(PlaybackState state) {
  switch (state) {
    case PlaybackState::stopped:
      return "stopped";
    case PlaybackState::playing:
      return "playing";
    case PlaybackState::paused:
      return "paused";
    case PlaybackState::interrupted:
      return "interrupted";
    case PlaybackState::seekingForward:
    case PlaybackState::seekingBackward:
      return "seeking";
  }
  // Reached only for a value outside the enum.
  return "stopped";
}

std::string movieTimeText(std::optional<Millis> ms) {
  if (!ms) return "--:--";
  // 65000 ms is 65 s, giving "1:05". Minutes are not folded into hours, so 3725000 ms gives
  // "62:05".
  const Millis seconds = *ms / 1000;
  const Millis rest = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace platform
