/*
 * Simulates playback of growing MPEG audio with a position, a start time on the main run loop's
 * clock and one end timer. The duration is recomputed from the frame walk on each call, so
 * seeking, playing and the end check all see bytes that have arrived since.
 */
#include "media/AudioPlayer.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::unique_ptr<AudioPlayer> AudioPlayer::over(std::shared_ptr<const std::string> bytes) {
  if (!bytes) return nullptr;
  const std::optional<MpegAudioStart> start = findMpegAudio(*bytes);
  if (!start) return nullptr;
  return std::make_unique<AudioPlayer>(std::move(bytes), *start);
}

AudioPlayer::AudioPlayer(std::shared_ptr<const std::string> bytes, MpegAudioStart start)
    : bytes_(std::move(bytes)), frames_(start) {}

// The end timer's callback captures this, so it must not outlive the player.
AudioPlayer::~AudioPlayer() { RunLoop::main().cancel(endTimer_); }

double AudioPlayer::duration() const {
  frames_.walk(*bytes_);
  return frames_.seconds();
}

double AudioPlayer::elapsedSincePlay() const {
  return playing_ ? static_cast<double>(RunLoop::main().now() - playStartedAt_) / 1000.0 : 0.0;
}

// Position plus time since play, capped at the duration: 2.0 s in with 1500 ms since play gives
// 3.5 s, or 3.0 s if only 3.0 s have arrived.
double AudioPlayer::currentTime() const { return std::min(position_ + elapsedSincePlay(), duration()); }

void AudioPlayer::setCurrentTime(double seconds) {
  position_ = std::clamp(seconds, 0.0, duration());
  if (!playing_) return;
  playStartedAt_ = RunLoop::main().now();
  scheduleEnd();
}

bool AudioPlayer::play() {
  if (duration() <= 0) return false;
  if (playing_) return true;
  if (position_ >= duration()) position_ = 0;
  playing_ = true;
  playStartedAt_ = RunLoop::main().now();
  scheduleEnd();
  return true;
}

void AudioPlayer::pause() {
  if (!playing_) return;
  // Read before playing_ is cleared, since currentTime counts elapsed time only while playing.
  position_ = currentTime();
  playing_ = false;
  RunLoop::main().cancel(endTimer_);
  endTimer_ = 0;
}

void AudioPlayer::stop() {
  pause();
  position_ = 0;
}

void AudioPlayer::scheduleEnd() {
  RunLoop& loop = RunLoop::main();
  loop.cancel(endTimer_);
  const double left = std::max(0.0, duration() - currentTime());
  // Rounded up to whole milliseconds, so 1.2345 s left fires after 1235 ms, never before the end.
  endTimer_ = loop.schedule(static_cast<Millis>(std::ceil(left * 1000.0)), [this] { reachedEnd(); });
}

// The end of what had arrived when the timer was set: more may have come since.
void AudioPlayer::reachedEnd() {
  endTimer_ = 0;
  const double now = position_ + elapsedSincePlay();
  if (now < duration()) {
    scheduleEnd();
    return;
  }
  playing_ = false;
  position_ = 0;
}

}  // namespace platform
