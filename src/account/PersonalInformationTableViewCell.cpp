/*
 * Lays out a Me-menu row: the constructor makes the icon and the title once, and layoutSubviews
 * frames them from the content view's current size.
 */
#include "account/PersonalInformationTableViewCell.h"

#include <utility>

namespace {

constexpr double kIconSide = 22;
constexpr double kMargin = 15;
constexpr double kTitleFont = 16;

}  // namespace

PersonalInformationTableViewCell::PersonalInformationTableViewCell(std::string reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, std::move(reuseIdentifier)),
      headImage(std::make_shared<platform::ImageView>()),
      nameLabel(std::make_shared<platform::Label>()) {
  nameLabel->setFont(platform::Font::system(kTitleFont));
  contentView()->addSubview(headImage);
  contentView()->addSubview(nameLabel);
}

void PersonalInformationTableViewCell::layoutSubviews() {
  // Base layout runs first so the content view's bounds are current. In a 46-point row the icon is
  // 22×22 at (15,12), and the title starts at x 52, runs the full height and ends 15 points short
  // of the right edge.
  platform::TableViewCell::layoutSubviews();
  const platform::Rect content = contentView()->bounds();
  headImage->setFrame({kMargin, (content.height() - kIconSide) / 2, kIconSide, kIconSide});
  const double titleX = headImage->frame().maxX() + kMargin;
  nameLabel->setFrame({titleX, 0, content.width() - titleX - kMargin, content.height()});
}
