/*
 * The constructor makes and styles the four subviews once. layoutSubviews places them on every
 * layout from the content view's current bounds, so the cell follows its width.
 */
#include "account/shop/MyLocationTableViewCell_zq.h"

#include "account/shop/SampleShopScreen.h"
#include "ui/Palette.h"

namespace {

constexpr double kMargin = 15;
constexpr double kGap = 10;

}  // namespace

MyLocationTableViewCell_zq::MyLocationTableViewCell_zq()
    : platform::TableViewCell(platform::TableViewCellStyle::standard, kReuseIdentifier),
      name(std::make_shared<platform::Label>()),
      phoneNumber(std::make_shared<platform::Label>()),
      address(std::make_shared<platform::Label>()),
      gap_(std::make_shared<platform::View>()) {
  name->setFont(platform::Font::system(16));
  phoneNumber->setFont(platform::Font::system(15));
  phoneNumber->setTextAlignment(platform::TextAlignment::right);
  address->setFont(platform::Font::system(14));
  address->setTextColor(platform::Color::gray());
  address->setNumberOfLines(2);
  gap_->setBackgroundColor(kPaleGrey);
  for (const auto& label : {name, phoneNumber, address}) contentView()->addSubview(label);
  contentView()->addSubview(gap_);
}

void MyLocationTableViewCell_zq::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  const platform::Rect box = contentView()->bounds();
  // Example for a 320 by 135 content view: name {15, 15, 145, 25}, number {160, 15, 145, 25},
  // address {15, 50, 290, 40} and the gap {0, 125, 320, 10}.
  const double half = box.width() / 2;
  name->setFrame({kMargin, kMargin, half - kMargin, 25});
  phoneNumber->setFrame({half, kMargin, half - kMargin, 25});
  address->setFrame({kMargin, 50, box.width() - 2 * kMargin, 40});
  // The gap stays pinned to the bottom edge whatever the height.
  gap_->setFrame({0, box.height() - kGap, box.width(), kGap});
}
