/*
 * Runs a playing bar for a list of stories. playMusic resets the bar and downloads a story, and
 * the connection callbacks collect the bytes in allData. Playback starts once more than
 * kBytesBeforePlaying have arrived, and the total length is fixed when loading ends. A repeating
 * timer then moves the elapsed label and the slider. stop ends the timer, the download and the
 * player, including at destruction. next and top wrap around musicsAll, telling the delegate the
 * index before playing it. The bar starts hidden.
 */
#include "expert/AudioMaxTableViewCell_zq.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/DebugLog.h"
#include "expert/CellParts.h"
#include "ui/Palette.h"
#include "views/Image.h"

namespace {

// Whole seconds, as a clock shows them: 0 for anything not above 0 (NaN included).
int wholeSeconds(double seconds) {
  // !(seconds > 0) is also true for NaN, which a test of seconds <= 0 would let through.
  if (!(seconds > 0)) return 0;
  // Values past int's range are clamped before the cast, so the cast always fits.
  return seconds >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(seconds);
}

std::shared_ptr<platform::Label> addLabel(platform::TableViewCell& cell, platform::Rect frame, double size) {
  auto label = addRowLabel(cell, frame, size, kRowTextColour);
  label->setTextAlignment(platform::TextAlignment::center);
  return label;
}

}  // namespace

std::string AudioMaxTableViewCell_zq::clockText(double seconds) {
  const int t = wholeSeconds(seconds);
  char text[32];
  // Minutes are not padded here: 125.7 s gives "2:05", where lengthText gives "02:05".
  std::snprintf(text, sizeof text, "%d:%02d", t / 60, t % 60);
  return text;
}

std::string AudioMaxTableViewCell_zq::lengthText(double seconds) {
  const int t = wholeSeconds(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
  return text;
}

std::shared_ptr<AudioMaxTableViewCell_zq> AudioMaxTableViewCell_zq::fromLayout(double width) {
  auto cell = std::make_shared<AudioMaxTableViewCell_zq>();
  cell->setFrame({0, 0, width, kHeight});
  cell->setSelectionStyle(platform::SelectionStyle::none);
  cell->musicNames = addLabel(*cell, {15, 8, width - 30, 20}, 15);
  const double middle = width / 2;
  auto previous = addRowButton(*cell, {middle - 80, 36, 30, 30}, "shangyishou", "top");
  platform::onTap(*previous, cell.get(), "top:", &AudioMaxTableViewCell_zq::top);
  auto play = addRowButton(*cell, {middle - 20, 31, 40, 40}, "bofangqi-bofang", "playBtn");
  // The selected image shows while the player runs, so the button's selected state stands for
  // playing.
  play->setBackgroundImage(platform::Image::named("dazanting"), platform::kControlStateSelected);
  platform::onTap(*play, cell.get(), "playMusics:", &AudioMaxTableViewCell_zq::playMusics);
  cell->playBtn = play;
  auto following = addRowButton(*cell, {middle + 50, 36, 30, 30}, "xiayishou", "next");
  platform::onTap(*following, cell.get(), "next:", &AudioMaxTableViewCell_zq::next);
  cell->durLabel = addLabel(*cell, {5, 77, 45, 16}, 11);
  cell->endLabel = addLabel(*cell, {width - 50, 77, 45, 16}, 11);
  auto slider = std::make_shared<platform::Slider>(platform::Rect{55, 75, width - 110, 20});
  slider->setThumbImage(platform::Image::named("tuodong"));
  slider->setMinimumTrackTintColor(kBrandOrange);
  slider->setTestId("mySlider");
  cell->contentView()->addSubview(slider);
  cell->mySlider = slider;
  cell->setHidden(true);
  return cell;
}

AudioMaxTableViewCell_zq::~AudioMaxTableViewCell_zq() { stop(); }

void AudioMaxTableViewCell_zq::stop() {
  stopClock();
  conn.reset();
  player.reset();
}

void AudioMaxTableViewCell_zq::stopClock() {
  if (timer) timer->invalidate();
  timer.reset();
}

void AudioMaxTableViewCell_zq::setTotal(const std::string& text, double maximum) {
  if (auto label = endLabel.lock()) label->setText(text);
  if (auto slider = mySlider.lock()) slider->setMaximumValue(maximum);
}

void AudioMaxTableViewCell_zq::dropStory() {
  stop();
  allData.reset();
  fileLength = 0;
  allTime = 0;
  // The last story's length would otherwise stand under the new one's "0:00".
  setTotal("0:00", 0);
  if (auto slider = mySlider.lock()) slider->setValue(0);
  if (auto label = durLabel.lock()) label->setText("0:00");
  if (auto button = playBtn.lock()) button->setSelected(false);
}

void AudioMaxTableViewCell_zq::playMusic(const TRMusicShare& story, int index) {
  dropStory();
  musicTag = index;
  storyName_ = story.musicName;
  if (auto label = musicNames.lock()) label->setText(story.musicName);
  // shared_from_this needs the cell to be owned by a shared_ptr, as fromLayout makes it. The
  // connection gets only a weak delegate, so it does not keep the cell alive.
  auto self = std::static_pointer_cast<AudioMaxTableViewCell_zq>(shared_from_this());
  conn = platform::URLConnection::start(story.musicPath, std::weak_ptr<platform::URLConnectionDelegate>(self));
  if (!conn) platform::debugLog("链接创建失败");
}

void AudioMaxTableViewCell_zq::connectionDidReceiveResponse(const platform::HttpHead& head) {
  std::string fields;
  // The header pairs are joined as "name: value, name: value" for the log.
  for (const auto& [name, value] : head.headers) fields += (fields.empty() ? "" : ", ") + name + ": " + value;
  platform::debugLog("{" + fields + "}");
  if (allData) {
    // A second answer to one download: nothing of it can be trusted to follow the first.
    conn.reset();
    return;
  }
  const std::uint64_t length = head.contentLength.value_or(0);
  // A length past int32 is clamped. With no Content-Length, fileLength is 0, and so the early
  // estimate of allTime is 0 too.
  fileLength = static_cast<std::int32_t>(std::min<std::uint64_t>(length, std::numeric_limits<std::int32_t>::max()));
  allData = std::make_shared<std::string>();
  // Room for all the story may be, taken once: a buffer that grew by doubling would hold
  // two copies of a long story at the moment it moved.
  allData->reserve(static_cast<std::size_t>(std::min<std::uint64_t>(head.contentLength.value_or(kMostStoryBytes),
                                                                      kMostStoryBytes)));
}

void AudioMaxTableViewCell_zq::giveUp(const std::string& why) {
  platform::debugLog(storyName_ + ": " + why);
  dropStory();
  if (auto label = musicNames.lock()) label->setText(storyName_ + "：" + why);
}

// What has arrived stays: a story already playing plays on to the end of it, and the
// bar reads as it did when the download ended.
void AudioMaxTableViewCell_zq::connectionDidFail(const std::string& error) {
  platform::debugLog(storyName_ + ": " + error);
  conn.reset();
}

void AudioMaxTableViewCell_zq::connectionDidReceiveData(std::string_view bytes) {
  // Data can arrive before any response, and the buffer is then made here without a reservation.
  if (!allData) allData = std::make_shared<std::string>();
  // The check compares against the room left, so no sum can overflow. A story larger than
  // kMostStoryBytes ends the download through giveUp.
  if (bytes.size() > kMostStoryBytes - allData->size()) {
    giveUp("太长，已停止");
    return;
  }
  allData->append(bytes);
  // Playback starts on the first chunk that takes the buffer past kBytesBeforePlaying. If the
  // player cannot be made, each later chunk tries again.
  if (player || allData->size() <= kBytesBeforePlaying) return;
  if (!startPlayer()) return;
  // The full length is estimated by scaling the playable duration by the share downloaded. For
  // example, 20 s playable from 100000 of 500000 bytes gives 100 s.
  allTime = static_cast<float>(player->duration() * static_cast<double>(fileLength) /
                               static_cast<double>(allData->size()));
  setTotal(clockText(allTime), allTime);
}

bool AudioMaxTableViewCell_zq::startPlayer() {
  player = platform::AudioPlayer::over(allData);
  if (!player) return false;
  platform::debugLog("开始播放");
  if (auto button = playBtn.lock()) button->setSelected(true);
  player->play();
  std::weak_ptr<AudioMaxTableViewCell_zq> weak = std::static_pointer_cast<AudioMaxTableViewCell_zq>(shared_from_this());
  // The timer captures the cell weakly, so a tick after the cell is gone does nothing.
  timer = platform::Timer::scheduledTimer(kClockInterval, true, [weak] {
    if (auto self = weak.lock()) self->showTime();
  });
  return true;
}

void AudioMaxTableViewCell_zq::connectionDidFinishLoading() {
  conn.reset();
  // A story too short to have started while loading starts now that it is whole.
  if (!player && allData && !allData->empty()) startPlayer();
  // With no player, as after an empty download, the total reads "00:00".
  const double duration = player ? player->duration() : 0;
  char line[64];
  std::snprintf(line, sizeof line, "%f", duration);
  platform::debugLog(std::string("下载完成") + line);
  // The player's own duration replaces the early estimate once every byte is in.
  allTime = static_cast<float>(duration);
  setTotal(lengthText(duration), duration);
}

void AudioMaxTableViewCell_zq::showTime() {
  if (!player) return;
  const double now = player->currentTime();
  if (auto label = durLabel.lock()) label->setText(clockText(now));
  if (auto slider = mySlider.lock()) slider->setValue(now);
}

void AudioMaxTableViewCell_zq::playMusics() {
  auto button = playBtn.lock();
  if (!player || !button) return;
  // The button's state is toggled first, and the player follows it.
  button->setSelected(!button->isSelected());
  if (button->isSelected()) {
    player->play();
  } else {
    player->pause();
  }
}

void AudioMaxTableViewCell_zq::next() {
  if (musicsAll.empty()) return;
  const int count = static_cast<int>(musicsAll.size());
  const int index = musicTag + 1;
  // Stepping past the end, or from a negative tag, wraps to the first story: with 3 stories, tag 2
  // goes to 0.
  stepTo(index >= count || index < 0 ? 0 : index);
}

void AudioMaxTableViewCell_zq::top() {
  if (musicsAll.empty()) return;
  const int count = static_cast<int>(musicsAll.size());
  const int index = musicTag - 1;
  // Stepping before the first, or from a tag past the end, wraps to the last story: with 3
  // stories, tag 0 goes to 2.
  stepTo(index < 0 || index >= count ? count - 1 : index);
}

void AudioMaxTableViewCell_zq::stepTo(int index) {
  // The delegate may hand the bar a new list; the story chosen is the one of the old.
  const TRMusicShare story = musicsAll[static_cast<std::size_t>(index)];
  if (auto delegate = delegata.lock()) delegate->startMusic(index);
  playMusic(story, index);
}

void AudioMaxTableViewCell_zq::showAnimated(bool animate) {
  setHidden(false);
  // isopen keeps the push from replaying while the bar is open. Without animate the flag stays as
  // it was.
  if (!animate || isopen) return;
  isopen = true;
  platform::Animation push;
  push.keyPath = "push fromTop";
  push.duration = 0.5;
  addAnimation("animation", push);
}

void AudioMaxTableViewCell_zq::dismmAnimated(bool animate) {
  setHidden(true);
  // The slide-out runs only when an animated show set isopen earlier.
  if (!animate || !isopen) return;
  isopen = false;
  platform::Animation push;
  push.keyPath = "push fromBottom";
  push.duration = 0.5;
  addAnimation("animation", push);
}
