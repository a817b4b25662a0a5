/*
 * Builds a fixed block of payment choices: a gray heading, then for each entry of kChoices a
 * divider line, an icon, a title and a mark image. The constructor creates and adds all the views
 * once, filling lines_ and choices_ in step, so index i of each belongs to the same choice.
 * layoutSubviews then stacks the choices in 48-point rows under the 40-point heading.
 */
#include "account/shop/PayTableViewCell_zq.h"

#include <array>
#include <cstddef>
#include "ui/Palette.h"

#include "account/shop/SampleShopScreen.h"

namespace {

constexpr double kHeadingHeight = 40;
constexpr double kChoiceHeight = 48;
constexpr double kMargin = 15;
constexpr double kIconSize = 24;

struct ChoiceLook {
  const char* icon;
  const char* title;
};
// The order here decides the row order and which choice gets the first mark picture.
constexpr std::array<ChoiceLook, 2> kChoices = {{{"zaixianzhifu", "在线支付"}, {"yinhangka", "银行卡支付"}}};

}  // namespace

PayTableViewCell_zq::PayTableViewCell_zq() : heading_(std::make_shared<platform::Label>()) {
  setBackgroundColor(platform::Color::white());
  setSelectionStyle(platform::SelectionStyle::none);
  heading_->setText("充值方式");
  heading_->setFont(platform::Font::system(14));
  heading_->setTextColor(platform::Color::gray());
  contentView()->addSubview(heading_);

  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    auto line = std::make_shared<platform::View>();
    line->setBackgroundColor(kPaleGrey);
    contentView()->addSubview(line);
    lines_.push_back(line);

    Choice choice{std::make_shared<platform::ImageView>(platform::Image::named(kChoices[i].icon)),
                  std::make_shared<platform::Label>(), std::make_shared<platform::ImageView>()};
    choice.title->setText(kChoices[i].title);
    choice.title->setFont(platform::Font::system(16));
    // Only index 0 gets the other mark image, so the first choice shows as the chosen one.
    choice.mark->setImage(platform::Image::named(i == 0 ? "dui2" : "dui"));
    for (const auto& part :
         {std::static_pointer_cast<platform::View>(choice.icon), std::static_pointer_cast<platform::View>(choice.title),
          std::static_pointer_cast<platform::View>(choice.mark)}) {
      contentView()->addSubview(part);
    }
    choices_.push_back(choice);
  }
}

// The heading, then each choice under a thin line: icon, title, and the mark at the right.
void PayTableViewCell_zq::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  const double width = contentView()->bounds().width();
  heading_->setFrame({kMargin, 0, width - 2 * kMargin, kHeadingHeight});
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    // Rows start at 40 + i × 48: the first at 40 and the second at 88, so the last ends at 136,
    // the cell's kHeight.
    const double top = kHeadingHeight + static_cast<double>(i) * kChoiceHeight;
    // Icons are centred in their row: 40 + (48 − 24) / 2 = 52 for the first choice.
    const double iconY = top + (kChoiceHeight - kIconSize) / 2;
    lines_[i]->setFrame({0, top, width, 1});
    choices_[i].icon->setFrame({kMargin, iconY, kIconSize, kIconSize});
    choices_[i].title->setFrame({kMargin + kIconSize + 12, top, width / 2, kChoiceHeight});
    choices_[i].mark->setFrame({width - kMargin - kIconSize, iconY, kIconSize, kIconSize});
  }
}
