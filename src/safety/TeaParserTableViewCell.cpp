/*
 * Builds a roll-call row whose name and status labels split the given width, and fills them from a
 * student.
 */
#include "safety/TeaParserTableViewCell.h"

#include "ui/Palette.h"

namespace {

constexpr double kRowHeight = 44;
constexpr double kStatusWidth = 60;

}  // namespace

// The status label is 60 wide and sits 15 from the right edge, and the name takes what remains
// after a 35 indent. A width of 375 gives a name 265 wide and the status at x 300.
TeaParserTableViewCell::TeaParserTableViewCell(const std::string& reuseIdentifier, double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, reuseIdentifier),
      name(std::make_shared<platform::Label>(platform::Rect{35, 0, width - 35 - kStatusWidth - 15, kRowHeight})),
      statusLabel(std::make_shared<platform::Label>(platform::Rect{width - kStatusWidth - 15, 0, kStatusWidth,
                                                                   kRowHeight})) {
  name->setFont(platform::Font::system(15));
  statusLabel->setFont(platform::Font::system(15));
  statusLabel->setTextAlignment(platform::TextAlignment::right);
  contentView()->addSubview(name);
  contentView()->addSubview(statusLabel);
}

void TeaParserTableViewCell::setViewWith(const TRStduent& student) {
  // Only status "1" counts as arrived; an absent or any other value shows 未到 in grey.
  const bool arrived = student.status == "1";
  name->setText(student.student_name.value_or(""));
  statusLabel->setText(arrived ? "已到" : "未到");
  statusLabel->setTextColor(arrived ? kBrandOrange : platform::Color::gray());
}
