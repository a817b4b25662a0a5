#pragma once
// The movie player, headless: it opens a movie's address, learns the movie's length
// from its container (MovieLength.h) and plays it on the run loop's clock, so a movie
// of 15 seconds plays for 15 seconds of that clock (virtual in tests), then finishes.
// No picture or sound is made. It lives on the user-interface thread.
//
// Loading. prepareToPlay() (or play(), or shouldAutoplay once prepared) opens the
// address once: "http://" and "https://" through an HTTP GET of the player's own, a
// "file://" address or a plain path from disk, both off the user-interface thread.
// A movie whose length can be read becomes playable (the load state changes); one that
// cannot be opened or read, or whose length is none a movie has (MovieTimeline.h: over
// a day), finishes with the reason `playbackError` and stays stopped.
//
// Playing. play() before the movie is playable only asks for it: playback starts (state
// playing) as soon as it is. While playing, the position moves with the clock; at the
// length the state becomes stopped with the position at the end, then the playback
// finishes (reason `playbackEnded`). play() after the end starts again from 0. pause()
// keeps the position; stop() goes back to 0 and drops a pending play. Each change of
// state is posted once, after the change.
//
// Full screen. setFullscreen posts will-enter (or will-exit) and then did-enter (did-exit);
// the flag is set before the first, so an observer that asks for the same again, as a
// screen that follows the player's full screen does, changes nothing and posts nothing.
//
// Notifications go to the default centre with the player as object, on the
// user-interface thread. The player's one timer (the end of the movie) runs only while
// it plays; stop(), pause() and the player's end all end it, and nothing of the player
// runs after it has gone: an open fetch is dropped.
//
// Its view (MoviePlayerView.h) shows the controls of the control style, which a person
// taps: play or pause, and full screen in or out.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/Clock.h"
#include "http/OwnTransfers.h"

namespace platform {

class MoviePlayerView;
class MovieTimeline;

// The phone's values.
enum class PlaybackState { stopped = 0, playing = 1, paused = 2, interrupted = 3, seekingForward = 4, seekingBackward = 5 };
enum class MovieControlStyle { none = 0, embedded = 1, fullscreen = 2 };
enum class MovieFinishReason { playbackEnded = 0, playbackError = 1, userExited = 2 };
// Load state bits.
inline constexpr unsigned kMovieLoadStateUnknown = 0;
inline constexpr unsigned kMovieLoadStatePlayable = 1u << 0;
inline constexpr unsigned kMovieLoadStatePlaythroughOK = 1u << 1;

inline constexpr const char* kMoviePlaybackStateDidChangeNotification = "MoviePlayerPlaybackStateDidChange";
inline constexpr const char* kMovieLoadStateDidChangeNotification = "MoviePlayerLoadStateDidChange";
// User info: "reason" (MovieFinishReason), and "error" (std::string) for an error.
inline constexpr const char* kMoviePlaybackDidFinishNotification = "MoviePlayerPlaybackDidFinish";
inline constexpr const char* kMovieWillEnterFullscreenNotification = "MoviePlayerWillEnterFullscreen";
inline constexpr const char* kMovieDidEnterFullscreenNotification = "MoviePlayerDidEnterFullscreen";
inline constexpr const char* kMovieWillExitFullscreenNotification = "MoviePlayerWillExitFullscreen";
inline constexpr const char* kMovieDidExitFullscreenNotification = "MoviePlayerDidExitFullscreen";

class MoviePlayerController : public std::enable_shared_from_this<MoviePlayerController> {
 public:
  static constexpr std::int64_t kFetchTimeoutMs = 30000;

  static std::shared_ptr<MoviePlayerController> make(std::string contentURL);
  ~MoviePlayerController();
  MoviePlayerController(const MoviePlayerController&) = delete;
  MoviePlayerController& operator=(const MoviePlayerController&) = delete;

  const std::string& contentURL() const { return contentURL_; }
  const std::shared_ptr<MoviePlayerView>& view() const { return view_; }

  void prepareToPlay();
  void play();
  void pause();
  void stop();

  PlaybackState playbackState() const { return state_; }
  unsigned loadState() const { return loadState_; }
  // True while the address is being opened.
  bool isLoading() const { return loading_; }
  // The movie's length; none until it is known.
  std::optional<Millis> duration() const;
  // Where playback stands, from 0 to the length.
  Millis currentPlaybackTime() const;
  // Why it could not be opened, once it could not.
  const std::optional<std::string>& loadError() const { return loadError_; }

  bool isFullscreen() const { return fullscreen_; }
  void setFullscreen(bool fullscreen, bool animated = false);

  MovieControlStyle controlStyle() const { return controlStyle_; }
  void setControlStyle(MovieControlStyle style);
  bool shouldAutoplay() const { return shouldAutoplay_; }
  void setShouldAutoplay(bool autoplay);

  // Use make().
  explicit MoviePlayerController(std::string contentURL);

 private:
  void load();
  void loaded(std::optional<Millis> length, std::string error);
  void startPlaying();
  void reachedEnd();
  void setState(PlaybackState state);
  void finish(MovieFinishReason reason, const std::optional<std::string>& error);
  void post(const char* name) const;

  std::string contentURL_;
  std::shared_ptr<MoviePlayerView> view_;
  PlaybackState state_ = PlaybackState::stopped;
  unsigned loadState_ = kMovieLoadStateUnknown;
  bool loading_ = false;
  bool loadStarted_ = false;
  bool wantsPlay_ = false;
  bool stopRequested_ = false;  // no playing by itself after stop()
  std::unique_ptr<MovieTimeline> timeline_;  // once the length is known
  std::optional<std::string> loadError_;
  bool fullscreen_ = false;
  MovieControlStyle controlStyle_ = MovieControlStyle::embedded;
  bool shouldAutoplay_ = true;
  OwnTransfers transfers_;  // its load, dropped with the player
};

// "stopped", "playing", "paused", "interrupted" or "seeking".
std::string playbackStateText(PlaybackState state);

// "1:05" for 65 seconds; "--:--" for none.
std::string movieTimeText(std::optional<Millis> ms);

}  // namespace platform
