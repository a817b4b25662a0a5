#pragma once
// Where a movie of a known length stands while it plays on the run loop's clock: the
// position moves with the clock from where play() found it, and at the length the
// timeline stops there and calls `ended`. Only lengths a movie has are taken, from 0 to
// a day: the end is a time on the clock, and a length from a damaged or hostile file
// would otherwise put it past any time the clock can hold.
//
// It lives on the user-interface thread. Its one timer (the end) runs only while it
// plays, and goes with it: `ended` is never called after the timeline has gone, and may
// itself let the timeline go.

#include <functional>
#include <memory>

#include "core/Clock.h"
#include "core/RunLoop.h"

namespace platform {

class MovieTimeline {
 public:
  static constexpr Millis kLongestMs = 24 * 60 * 60 * 1000;

  // None for a length no movie has.
  static std::unique_ptr<MovieTimeline> make(Millis length, std::function<void()> ended);
  ~MovieTimeline();
  MovieTimeline(const MovieTimeline&) = delete;
  MovieTimeline& operator=(const MovieTimeline&) = delete;

  Millis length() const { return length_; }
  bool isPlaying() const { return playing_; }
  // From 0 to the length.
  Millis position() const;

  // From the position, or from 0 when it is at the end; nothing while playing.
  void play();
  // Keeps the position.
  void pause();
  // Back to 0.
  void stop();

 private:
  MovieTimeline(Millis length, std::function<void()> ended) : length_(length), ended_(std::move(ended)) {}
  void reachedEnd();

  Millis length_;
  std::function<void()> ended_;
  bool playing_ = false;
  Millis position_ = 0;         // while not playing
  Millis positionAtStart_ = 0;  // while playing: the position when it started
  Millis playingSince_ = 0;     // and the clock then
  TimerId endTimer_ = 0;
};

}  // namespace platform
