/*
 * Lays out the two parents-page rows by hand, sized from the main screen's width. addTo puts each
 * subview in the cell's content view. label adds a font and a colour on top of addTo.
 */
#include "contacts/ParentCells.h"

#include <type_traits>

#include "controllers/Screen.h"

namespace {

template <class V>
std::shared_ptr<V> addTo(platform::TableViewCell& cell, platform::Rect frame) {
  std::shared_ptr<V> view;
  // if constexpr keeps the button-only constructor, with its custom type, out of the other
  // instantiations. Those build their view from the frame alone.
  if constexpr (std::is_same_v<V, platform::Button>) {
    view = std::make_shared<V>(platform::ButtonType::custom, frame);
  } else {
    view = std::make_shared<V>(frame);
  }
  cell.contentView()->addSubview(view);
  return view;
}

std::shared_ptr<platform::Label> label(platform::TableViewCell& cell, platform::Rect frame, double size,
                                       platform::Color colour) {
  auto made = addTo<platform::Label>(cell, frame);
  made->setFont(platform::Font::system(size));
  made->setTextColor(colour);
  return made;
}

const platform::Color kDark = platform::Color::rgb(51, 51, 51);
const platform::Color kGrey = platform::Color::rgb(136, 136, 136);

}  // namespace

AddrBookTableViewCell::AddrBookTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::standard, reuseIdentifier) {
  const double W = platform::Screen::main().width();
  headImage = addTo<platform::ImageView>(*this, {15, 16, 60, 60});
  // A radius of half the 60-point side makes the portrait round, and clipping keeps the image
  // inside the circle. The 55-point portrait below uses 27.5 the same way.
  headImage->setCornerRadius(30);
  headImage->setClipsToBounds(true);
  nickName = label(*this, {90, 20, 120, 22}, 15, kGrey);
  // phoneNum runs from x 90 and ends 70 points short of the right edge. That keeps it clear of the
  // 30-point button that starts at W - 55.
  phoneNum = label(*this, {90, 50, W - 160, 22}, 17, kDark);
  rightBtn = addTo<platform::Button>(*this, {W - 55, 31, 30, 30});
}

AddressDetailsTableViewCell::AddressDetailsTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::standard, reuseIdentifier) {
  const double W = platform::Screen::main().width();
  HeadPortrait = addTo<platform::ImageView>(*this, {10, 10, 55, 55});
  HeadPortrait->setCornerRadius(27.5);
  HeadPortrait->setClipsToBounds(true);
  Parent = label(*this, {75, 8, 50, 20}, 14, kGrey);
  // parentName starts where the 50-point kinship label ends (75 + 50 = 125). It stops at W - 70,
  // clear of the 40-point dial button at W - 60.
  parentName = label(*this, {125, 8, W - 195, 20}, 16, kDark);
  phoneNumber = label(*this, {75, 30, W - 145, 18}, 14, kDark);
  homeAddress = label(*this, {75, 50, W - 145, 18}, 13, kGrey);
  dialBnt = addTo<platform::Button>(*this, {W - 60, 17, 40, 40});
  dialBnt->setImage(platform::Image::named("dianhua"));
  dialBnt->setTitle("拨打");
  dialBnt->setTitleColor(platform::Color::rgb(240, 133, 25));
}
