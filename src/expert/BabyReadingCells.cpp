/*
 * Builds the two baby-reading rows from fixed frames and fills each from a single record. The
 * collect button's picture comes from collectPicture, which both rows and the screen's collect
 * handler share.
 */
#include "expert/BabyReadingCells.h"

#include "expert/CellParts.h"
#include "ui/Palette.h"
#include "views/Image.h"

// Only the exact text "1" gives the collected picture; "0", an empty flag or any other value gives
// the uncollected one.
const char* collectPicture(const std::string& flag) { return flag == "1" ? "shoucang2" : "shoucang1"; }

std::shared_ptr<BabyReadingTableViewCell> BabyReadingTableViewCell::fromLayout(double width) {
  auto cell = std::make_shared<BabyReadingTableViewCell>();
  cell->setFrame({0, 0, width, kHeight});
  auto picture = std::make_shared<platform::ImageView>(platform::Rect{10, 10, 60, 60});
  cell->contentView()->addSubview(picture);
  cell->babyImage = picture;
  // The text columns start to the right of the 60-point picture and leave 180 points for the
  // buttons. At width 375 they are 195 wide, with play at 280 and share and collect at 325.
  cell->babyTitle = addRowLabel(*cell, {80, 12, width - 180, 22}, 16, kRowTextColour);
  cell->babyReadCount = addRowLabel(*cell, {80, 46, width - 180, 18}, 13, platform::Color::gray());
  cell->play = addRowButton(*cell, {width - 95, 20, 40, 40}, "bofang", "play");
  cell->share = addRowButton(*cell, {width - 50, 10, 30, 25}, "fenxiang", "share");
  cell->collection = addRowButton(*cell, {width - 50, 45, 30, 25}, "shoucang1", "collection");
  return cell;
}

void BabyReadingTableViewCell::setViewWith(const TRViedeoFree& video) {
  // Every view is set on each call, so a reused row keeps nothing from its last record; a view
  // that is already gone fails its lock and is skipped.
  if (auto button = collection.lock()) button->setBackgroundImage(platform::Image::named(collectPicture(video.isCollection)));
  if (auto picture = babyImage.lock()) picture->setImageURL(video.image, platform::Image::named("touxiang2"));
  if (auto title = babyTitle.lock()) title->setText(video.videoTitle);
  if (auto count = babyReadCount.lock()) count->setText(video.playCount);
}

std::shared_ptr<tellstoryTableViewCell> tellstoryTableViewCell::fromLayout(double width) {
  auto cell = std::make_shared<tellstoryTableViewCell>();
  cell->setFrame({0, 0, width, kHeight});
  // The 3-point orange bar at the left edge is the story row's playing mark.
  auto line = std::make_shared<platform::ImageView>(platform::Rect{0, 10, 3, 50});
  line->setBackgroundColor(kBrandOrange);
  cell->contentView()->addSubview(line);
  cell->hidenLine = line;
  cell->musicTitle = addRowLabel(*cell, {15, 12, width - 110, 22}, 16, kRowTextColour);
  cell->playCount = addRowLabel(*cell, {15, 40, width - 110, 18}, 13, platform::Color::gray());
  cell->share = addRowButton(*cell, {width - 90, 22, 30, 25}, "fenxiang", "share");
  cell->collection = addRowButton(*cell, {width - 50, 22, 30, 25}, "shoucang1", "collection");
  return cell;
}

void tellstoryTableViewCell::setViewWith(const TRMusicShare& story) {
  // The mark shows only while the record's playNow is set.
  if (auto line = hidenLine.lock()) line->setHidden(!story.playNow);
  if (auto button = collection.lock()) button->setBackgroundImage(platform::Image::named(collectPicture(story.iscollection)));
  if (auto title = musicTitle.lock()) title->setText(story.musicName);
  if (auto count = playCount.lock()) count->setText(story.playCount);
}
