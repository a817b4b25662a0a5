/*
 * Lays out a roll-call tile: a centred name line and, 8 points below it, a 24-point tick, with the
 * pair centred vertically in the tile. setViewWith sets the name and chooses the tick image from
 * the student's isCLick mark.
 */
#include "safety/ClassPointCollectionViewCell.h"

#include <algorithm>

#include "ui/Palette.h"

namespace {

constexpr double kMarkSide = 24;
constexpr double kNameHeight = 20;

}  // namespace

ClassPointCollectionViewCell::ClassPointCollectionViewCell(platform::Rect frame)
    : platform::CollectionViewCell(frame),
      label(std::make_shared<platform::Label>()),
      pointImage(std::make_shared<platform::Button>(platform::ButtonType::custom)),
      Image(std::make_shared<platform::ImageView>()),
      selectBnt(std::make_shared<platform::Button>(platform::ButtonType::custom)) {
  setBorderWidth(0.5);
  setBorderColor(kPaleGrey);
  setClipsToBounds(true);
  label->setFont(platform::Font::system(14));
  label->setTextAlignment(platform::TextAlignment::center);
  pointImage->setUserInteractionEnabled(false);
  contentView()->addSubview(label);
  contentView()->addSubview(pointImage);
  // The tile is laid out once at construction, so its subviews have frames before the first layout
  // pass.
  layoutSubviews();
}

// The name across the middle, the mark centred under it.
void ClassPointCollectionViewCell::layoutSubviews() {
  platform::CollectionViewCell::layoutSubviews();
  const platform::Rect b = bounds();
  // In a 100-point-high tile, top is (100 - 20 - 8 - 24) / 2 = 24 and the tick sits at y 52; in a
  // tile shorter than 52 points the name is pinned to the top.
  const double top = std::max(0.0, (b.height() - kNameHeight - 8 - kMarkSide) / 2);
  label->setFrame({0, top, b.width(), kNameHeight});
  pointImage->setFrame({(b.width() - kMarkSide) / 2, top + kNameHeight + 8, kMarkSide, kMarkSide});
}

void ClassPointCollectionViewCell::setViewWith(const TRStduent& student) {
  label->setText(student.student_name.value_or(""));
  pointImage->setBackgroundImage(platform::Image::named(student.isCLick ? "dui2" : "dui"));
}
