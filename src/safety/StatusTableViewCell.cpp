/*
 * Builds the key row once, at construction: three equal thirds of the given frame, each holding an
 * icon and its grey caption taken in order from kKeys, and then a one-point line at the bottom.
 */
#include "safety/StatusTableViewCell.h"

#include "ui/Palette.h"
#include "views/Label.h"

namespace {

constexpr double kIconSide = 20;
constexpr int kFontSize = 13;

struct StateKey {
  const char* icon;
  const char* meaning;
};
// The tile's icons by state: "1", "2", anything else.
constexpr StateKey kKeys[] = {{"quan2", "已入园"}, {"quan1", "已离园"}, {"hong", "未入园"}};

}  // namespace

StatusTableViewCell::StatusTableViewCell(platform::Rect frame)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, "status") {
  setFrame(frame);
  setSelectionStyle(platform::SelectionStyle::none);
  // For a 375-wide frame each third is 125. Icons sit at x 20, 145 and 270, and each caption
  // starts 45 past its third's start, 125 - 45 = 80 wide.
  const double third = frame.width() / 3;
  double x = 0;
  for (const auto& key : kKeys) {
    auto icon = std::make_shared<platform::ImageView>(
        platform::Rect{x + 20, (kHeight - kIconSide) / 2, kIconSide, kIconSide});
    icon->setImage(platform::Image::named(key.icon));
    contentView()->addSubview(icon);
    auto meaning = std::make_shared<platform::Label>(platform::Rect{x + 25 + kIconSide, 0, third - 45, kHeight});
    meaning->setFont(platform::Font::system(kFontSize));
    meaning->setTextColor(platform::Color::gray());
    meaning->setText(key.meaning);
    contentView()->addSubview(meaning);
    x += third;
  }
  line = std::make_shared<platform::ImageView>(platform::Rect{0, kHeight - 1, frame.width(), 1});
  line->setBackgroundColor(kPaleGrey);
  contentView()->addSubview(line);
}
