#include "media/MovieTimeline.h"

#include <algorithm>

namespace platform {

std::unique_ptr<MovieTimeline> MovieTimeline::make(Millis length, std::function<void()> ended) {
  if (length < 0 || length > kLongestMs) return nullptr;
  return std::unique_ptr<MovieTimeline>(new MovieTimeline(length, std::move(ended)));
}

MovieTimeline::~MovieTimeline() { RunLoop::main().cancel(endTimer_); }

Millis MovieTimeline::position() const {
  if (!playing_) return position_;
  // A wall clock set back must not move the position back past where it started.
  const Millis elapsed = std::max<Millis>(0, RunLoop::main().now() - playingSince_);
  return std::min(length_, positionAtStart_ + elapsed);
}

void MovieTimeline::play() {
  if (playing_) return;
  if (position_ >= length_) position_ = 0;
  positionAtStart_ = position_;
  playingSince_ = RunLoop::main().now();
  playing_ = true;
  endTimer_ = RunLoop::main().schedule(length_ - position_, [this] { reachedEnd(); });
}

void MovieTimeline::pause() {
  if (!playing_) return;
  position_ = position();
  playing_ = false;
  RunLoop::main().cancel(endTimer_);
  endTimer_ = 0;
}

void MovieTimeline::stop() {
  pause();
  position_ = 0;
}

void MovieTimeline::reachedEnd() {
  endTimer_ = 0;
  playing_ = false;
  position_ = length_;
  // A copy: what is told of the end may let this timeline go.
  const std::function<void()> ended = ended_;
  if (ended) ended();
}

}  // namespace platform
