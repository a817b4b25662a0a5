/*
 * Draws a student tile: a state icon with the name laid over it. The constructor builds the icon
 * and the label once inside contentView and lays them out. setViewWith picks the name colour and
 * the icon from the status, while setViewWith1 always uses the blue look. Both go through show,
 * which writes the name, colour and icon together.
 */
#include "ui/SafeTransferCollectionViewCell.h"

#include <algorithm>

namespace {

const platform::Color kBlueName = platform::Color::rgb(64, 147, 211);

void show(SafeTransferCollectionViewCell& cell, const TRStduent& student, platform::Color nameColor,
          const char* icon) {
  // A missing name shows as an empty label.
  cell.label->setText(student.student_name.value_or(""));
  cell.label->setTextColor(nameColor);
  cell.Image->setImage(platform::Image::named(icon));
}

}  // namespace

SafeTransferCollectionViewCell::SafeTransferCollectionViewCell(platform::Rect frame)
    : platform::CollectionViewCell(frame),
      Image(std::make_shared<platform::ImageView>()),
      label(std::make_shared<platform::Label>()) {
  setBorderWidth(0.5);
  setBorderColor(platform::Color::rgb(240, 240, 240));
  setClipsToBounds(true);
  label->setFont(platform::Font::system(14));
  label->setTextAlignment(platform::TextAlignment::center);
  contentView()->addSubview(Image);
  contentView()->addSubview(label);
  // Lays out once here so the subviews already have frames before the first layout pass.
  layoutSubviews();
}

// The icon is a circle centred in the cell; the name stands on it.
void SafeTransferCollectionViewCell::layoutSubviews() {
  platform::CollectionViewCell::layoutSubviews();
  platform::Rect b = bounds();
  // The icon frame is a square 10 pt smaller than the cell's shorter side. A 100 by 80 cell gives
  // a side of 70 at (15, 5). Cells under 10 pt get a side of 0.
  double side = std::max(0.0, std::min(b.width(), b.height()) - 10);
  platform::Rect circle{(b.width() - side) / 2, (b.height() - side) / 2, side, side};
  Image->setFrame(circle);
  // The label takes the icon's frame, so the centred name stands in the middle of the icon.
  label->setFrame(circle);
}

void SafeTransferCollectionViewCell::setViewWith(const TRStduent& student) {
  // A missing status becomes "", which falls to the last branch.
  const std::string status = student.status.value_or("");
  if (status == "1") {
    show(*this, student, kBlueName, "quan2");
  } else if (status == "2") {
    show(*this, student, platform::Color::white(), "quan1");
  } else {
    show(*this, student, platform::Color::white(), "hong");
  }
}

void SafeTransferCollectionViewCell::setViewWith1(const TRStduent& student) {
  show(*this, student, kBlueName, "quan2");
}
