/*
 * Builds three video rows' fixed layouts in code and fills two of them from their records. Each
 * fromLayout makes a cell kHeight tall at the given width, adds its parts through the CellParts
 * helpers and keeps only weak pointers to them, so the cell's view tree owns the parts. The
 * right-hand columns are placed from width. Each setWithView locks a part before writing to it and
 * skips a part that is gone.
 */
#include "expert/VideoCells.h"

#include "expert/CellParts.h"
#include "expert/CollectOnce.h"


// The price goes in as given, with no number formatting.
std::string videoPriceText(const std::string& price) { return "点播价格:" + price + "/次"; }

std::shared_ptr<VideoMyTableViewCell> VideoMyTableViewCell::fromLayout(double width) {
  auto cell = std::make_shared<VideoMyTableViewCell>();
  cell->setFrame({0, 0, width, kHeight});
  cell->headImage = addRowPicture(*cell, {15, 10, 60, 60}, "headImage");
  cell->name = addExpertName(*cell, {5, 72, 80, 22});
  // Labels run from x 95 to 65 short of the right edge, clear of the play button at width - 55. At
  // width 375 a label is 215 wide and ends at 310, and the button starts at 320.
  cell->videoTitle = addRowLabel(*cell, {95, 8, width - 160, 22}, 16, kRowTextColour);
  cell->playCount = addRowLabel(*cell, {95, 32, width - 160, 18}, 13, platform::Color::gray());
  cell->price = addRowLabel(*cell, {95, 52, width - 160, 18}, 13, platform::Color::rgb(240, 133, 25));
  // This line lies below the play button (y 74, against the button's 25 to 65), so it may run to
  // 10 short of the edge.
  cell->videPLayTIme = addRowLabel(*cell, {95, 74, width - 105, 18}, 12, platform::Color::gray());
  cell->play = addRowButton(*cell, {width - 55, 25, 40, 40}, "bofang", "play");
  return cell;
}

std::shared_ptr<VideoTableViewCell_zq> VideoTableViewCell_zq::fromLayout(double width) {
  auto cell = std::make_shared<VideoTableViewCell_zq>();
  cell->setFrame({0, 0, width, kHeight});
  cell->videoImage = addRowPicture(*cell, {15, 6, 50, 50}, "videoImage");
  cell->ExperName = addExpertName(*cell, {0, 56, 80, 20});
  cell->videoTitle = addRowLabel(*cell, {90, 6, width - 150, 22}, 16, kRowTextColour);
  cell->playPreice = addRowLabel(*cell, {90, 30, width - 150, 18}, 13, platform::Color::rgb(240, 133, 25));
  // Ends at width - 110, exactly where the share button starts. Share and delete then sit 10
  // apart, from width - 110 and width - 60, each 40 wide.
  cell->playCountOne = addRowLabel(*cell, {90, 52, width - 200, 18}, 13, platform::Color::gray());
  cell->play = addRowButton(*cell, {width - 55, 6, 40, 40}, "bofang", "play");
  cell->share = addRowButton(*cell, {width - 110, 50, 40, 25}, "fenxiang", "share");
  cell->deleBtn = addRowButton(*cell, {width - 60, 50, 40, 25}, "shanchu", "deleBtn");
  return cell;
}

void VideoTableViewCell_zq::setWithView(const TRVideo& video) {
  if (auto picture = videoImage.lock()) picture->loadBackground(video.videoImage, platform::Image::named("touxiang2"));
  if (auto title = videoTitle.lock()) title->setText(video.videoName);
  if (auto price = playPreice.lock()) price->setText(videoPriceText(video.playPrice));
  if (auto count = playCountOne.lock()) count->setText(video.playCount);
}

std::shared_ptr<ExpertsTableViewCell> ExpertsTableViewCell::fromLayout(double width) {
  auto cell = std::make_shared<ExpertsTableViewCell>();
  cell->setFrame({0, 0, width, kHeight});
  cell->img = addRowPicture(*cell, {15, 6, 50, 50}, "img");
  cell->name = addExpertName(*cell, {0, 58, 80, 20});
  cell->videotitle = addRowLabel(*cell, {90, 6, width - 150, 22}, 16, kRowTextColour);
  cell->playtimes = addRowLabel(*cell, {90, 32, width - 200, 18}, 13, platform::Color::gray());
  cell->price = addRowLabel(*cell, {90, 56, width - 200, 18}, 13, platform::Color::rgb(240, 133, 25));
  cell->play = addRowButton(*cell, {width - 55, 6, 40, 40}, "bofang", "play");
  cell->ShareBtn = addRowButton(*cell, {width - 100, 52, 25, 25}, "fenxiang", "share");
  cell->CollectionBtn = addRowButton(*cell, {width - 55, 52, 25, 25}, kNotCollectedPicture, "collect");
  return cell;
}

void ExpertsTableViewCell::setWithView(const TRpvideo& video) {
  if (auto picture = img.lock()) picture->loadBackground(video.img, platform::Image::named("touxiang2"));
  if (auto title = videotitle.lock()) title->setText(video.videotitle);
  // Only this row writes the expert into its name button, prefixed with "专家:".
  if (auto expert = name.lock()) expert->setTitle("专家:" + video.name);
  if (auto count = playtimes.lock()) count->setText(video.playtimes);
  if (auto cost = price.lock()) cost->setText(videoPriceText(video.price));
  if (auto collect = CollectionBtn.lock()) {
    collect->setBackgroundImage(platform::Image::named(collectPicture(video.isCollection)));
  }
}
