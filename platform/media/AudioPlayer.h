#pragma once
// The audio player: plays MPEG audio held in memory, on the main run loop's clock. Nothing
// is heard (the device has no speaker here); what it shows is the phone's player's state: the
// duration of what it holds, whether it plays, and the position.
//
// The duration is that of the whole frames held (MpegFrameWalk), whatever their bit rates;
// bytes that are not frames add nothing to it.
//
// The bytes may keep growing after the player is made, as a download still arriving adds to
// them: the duration follows what has arrived, and playback that reaches the end of what has
// arrived goes on if more has come by then. At the end of the whole it stops and its position
// goes back to 0.

#include <memory>
#include <string>

#include "core/RunLoop.h"
#include "media/MpegAudio.h"

namespace platform {

class AudioPlayer {
 public:
  // None when the bytes do not hold MPEG audio.
  static std::unique_ptr<AudioPlayer> over(std::shared_ptr<const std::string> bytes);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Seconds of audio in the bytes that have arrived.
  double duration() const;
  double currentTime() const;
  void setCurrentTime(double seconds);
  bool isPlaying() const { return playing_; }
  // From the position; false when there is nothing to play.
  bool play();
  void pause();
  // As pause, and the position goes back to 0.
  void stop();
  const std::string& bytes() const { return *bytes_; }

  AudioPlayer(std::shared_ptr<const std::string> bytes, MpegAudioStart start);

 private:
  double elapsedSincePlay() const;
  void scheduleEnd();
  void reachedEnd();

  std::shared_ptr<const std::string> bytes_;
  mutable MpegFrameWalk frames_;  // goes on through the bytes as they grow
  bool playing_ = false;
  double position_ = 0;     // seconds, as of playStartedAt_ while playing
  Millis playStartedAt_ = 0;
  TimerId endTimer_ = 0;
};

}  // namespace platform
