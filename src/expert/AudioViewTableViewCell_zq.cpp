/*
 * Builds the favourites' story row at a given width: each part sits at a fixed frame and is kept
 * in the row's weak fields, with the playing mark starting hidden, and the opener fills the row
 * and wires its buttons.
 */
#include "expert/AudioViewTableViewCell_zq.h"

#include "expert/CellParts.h"

std::shared_ptr<AudioViewTableViewCell_zq> AudioViewTableViewCell_zq::fromLayout(double width) {
  auto cell = std::make_shared<AudioViewTableViewCell_zq>();
  cell->setFrame({0, 0, width, kHeight});
  auto mark = std::make_shared<platform::ImageView>(platform::Rect{10, 10, 25, 25});
  mark->setImage(platform::Image::named(kPlayingPicture));
  mark->setTestId("playing");
  mark->setHidden(true);
  // The words on the mark let a person who cannot see the picture read it.
  auto words = std::make_shared<platform::Label>(platform::Rect{0, 0, 25, 25});
  words->setFont(platform::Font::system(8));
  words->setText(kPlayingText);
  mark->addSubview(words);
  cell->contentView()->addSubview(mark);
  // hidenLine holds the playing mark itself, so showing or hiding it takes the words with it.
  cell->hidenLine = mark;
  cell->musicName = addRowLabel(*cell, {45, 10, width - 160, 24}, 16, kRowTextColour);
  cell->playCount = addRowLabel(*cell, {45, 38, width - 160, 20}, 13, platform::Color::gray());
  // The buttons are placed from the right edge: at width 375, share starts at 270 and delete at
  // 320.
  cell->share = addRowButton(*cell, {width - 105, 23, 40, 25}, "fenxiang", "share");
  cell->delBtn = addRowButton(*cell, {width - 55, 23, 40, 25}, "shanchu", "delBtn");
  return cell;
}
