/*
 * Lays out one order row as four labels of equal width side by side, each in 14-point centred text
 * of up to two lines. The constructor makes the labels and adds them once, and layoutSubviews
 * sizes them from the content view's bounds on every layout pass.
 */
#include "account/shop/MyOrderTableViewCell_zq.h"

#include <array>
#include <cstddef>

MyOrderTableViewCell_zq::MyOrderTableViewCell_zq()
    : platform::TableViewCell(platform::TableViewCellStyle::standard, kReuseIdentifier),
      project(std::make_shared<platform::Label>()),
      Date(std::make_shared<platform::Label>()),
      news(std::make_shared<platform::Label>()),
      state(std::make_shared<platform::Label>()) {
  for (const auto& label : {project, Date, news, state}) {
    label->setFont(platform::Font::system(14));
    label->setTextAlignment(platform::TextAlignment::center);
    label->setNumberOfLines(2);
    contentView()->addSubview(label);
  }
}

void MyOrderTableViewCell_zq::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  const platform::Rect box = contentView()->bounds();
  // Each column is a quarter of the width: at 320 points wide, the columns start at 0, 80, 160 and
  // 240.
  const double column = box.width() / 4;
  const std::array<std::shared_ptr<platform::Label>, 4> columns = {project, Date, news, state};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    columns[i]->setFrame({static_cast<double>(i) * column, 0, column, box.height()});
  }
}
