#pragma once
// The story player bar: the current story's title, previous / play-pause / next buttons,
// and the elapsed time, a position slider and the total time. It streams the story's
// audio into memory and starts playing once more than 150 KiB (153,600 bytes) have
// arrived, while the rest still loads; until the download ends the total time is an
// estimate, the player's length of what has arrived scaled up to the announced
// Content-Length (0:00 when none is announced), and at the end it is the player's own
// length ("01:35"). The elapsed time and the slider follow the player ten times a second.
//
// A story short enough to arrive whole before reaching that size starts playing when
// its download ends.
//
// A download that fails changes nothing on the bar: a story already playing plays on to
// the end of what arrived, and one that had not started stays as it was.
//
// No story is longer than kMostStoryBytes: a download that would go past them (a stream
// without end) is given up there. Giving up ends the download, the player and the clock,
// lets go of the bytes, sets the times back to "0:00" and says why after the title:
// "小熊的生日：太长，已停止".
// Previous and next wrap around the list and tell the delegate the new index.
//
// The bar owns its download, its player and its clock; stop() ends all three (the
// screen that shows the bar calls it when it goes), and so does the bar's end. The
// buttons carry the test ids "top", "playBtn" and "next", the slider "mySlider".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Timer.h"
#include "expert/PlayMusicDelegata.h"
#include "expert/TRMusicShare.h"
#include "http/URLConnection.h"
#include "media/AudioPlayer.h"
#include "views/Button.h"
#include "views/Label.h"
#include "views/Slider.h"
#include "views/TableViewCell.h"

class AudioMaxTableViewCell_zq : public platform::TableViewCell, public platform::URLConnectionDelegate {
 public:
  static constexpr const char* kIdentifier = "AudioMaxTableViewCell_zq";
  static constexpr double kHeight = 100;
  // Playing starts past this many bytes.
  static constexpr std::size_t kBytesBeforePlaying = 153600;
  // Half an hour at 128 kbit/s, and more than any story takes.
  static constexpr std::size_t kMostStoryBytes = 32 * 1024 * 1024;
  static constexpr double kClockInterval = 0.1;

  // "1:01", "1:10", "12:00": the whole minutes as they come, the seconds in two digits.
  static std::string clockText(double seconds);
  // "01:35": both in two digits at least, as the total of a finished download reads.
  static std::string lengthText(double seconds);

  AudioMaxTableViewCell_zq() : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {}
  ~AudioMaxTableViewCell_zq() override;
  // The bar as its layout makes it: hidden until showAnimated.
  static std::shared_ptr<AudioMaxTableViewCell_zq> fromLayout(double width);

  // Starts `story` (at `index` in the list) from the beginning, dropping the one before.
  void playMusic(const TRMusicShare& story, int index);
  // The play button: once playing has started, pauses or resumes; before, nothing.
  void playMusics();
  void next();
  void top();
  void showAnimated(bool animate);
  void dismmAnimated(bool animate);
  // The clock's tick: the elapsed time and the slider from the player's position.
  void showTime();
  // Ends the download, the player and the clock; the labels stay as they are.
  void stop();

  void setMusicsAll(std::vector<TRMusicShare> stories) { musicsAll = std::move(stories); }
  void setDelegata(std::weak_ptr<PlayMusicDelegata> delegate) { delegata = std::move(delegate); }

  void connectionDidReceiveResponse(const platform::HttpHead& head) override;
  void connectionDidReceiveData(std::string_view bytes) override;
  void connectionDidFinishLoading() override;
  void connectionDidFail(const std::string& error) override;

  std::weak_ptr<platform::Label> musicNames;
  std::weak_ptr<platform::Button> playBtn;
  std::weak_ptr<platform::Label> durLabel;
  std::weak_ptr<platform::Label> endLabel;
  std::weak_ptr<platform::Slider> mySlider;

  std::vector<TRMusicShare> musicsAll;
  int musicTag = 0;
  std::unique_ptr<platform::URLConnection> conn;
  // What has arrived; the player reads the same bytes as they grow. Its room is taken
  // once, for the announced length or else kMostStoryBytes, at most.
  std::shared_ptr<std::string> allData;
  std::int32_t fileLength = 0;
  std::unique_ptr<platform::AudioPlayer> player;
  float allTime = 0;
  std::shared_ptr<platform::Timer> timer;
  std::weak_ptr<PlayMusicDelegata> delegata;
  bool isopen = false;

 private:
  // Makes the player over what has arrived and starts it with the clock; false when
  // the bytes hold no audio.
  bool startPlayer();
  void stopClock();
  void setTotal(const std::string& text, double maximum);
  // Ends the download, the player and the clock, lets go of the bytes, and sets the
  // times back to "0:00" with the play button off.
  void dropStory();
  // Ends the story's download and playing and lets go of its bytes, saying why.
  void giveUp(const std::string& why);
  // Steps to the story at `index` of the list, telling the delegate first.
  void stepTo(int index);

  std::string storyName_;
};
