/*
 * Builds the wallet screen from top to bottom. A white panel a third of the screen high holds the
 * coin image and the balance label. The top-up cell, the amount field and the button follow, each
 * placed from the frame of the one above it. labelTextColor styles the fixed balance text.
 */
#include "account/shop/MoneyViewController_zq.h"

#include "account/shop/PayTableViewCell_zq.h"
#include "controllers/Screen.h"
#include "views/Button.h"
#include "views/ImageView.h"
#include "views/TextField.h"
#include "views/TextUnits.h"
#include "ui/Palette.h"

namespace {

constexpr std::size_t kAmountStart = 5;  // after "￥账号余额"
constexpr double kSideMargin = 20;
constexpr double kControlHeight = 35;

}  // namespace

MoneyViewController_zq::MoneyViewController_zq() : SampleShopScreen("账号余额", false) {}

void MoneyViewController_zq::labelTextColor(const std::string& text, platform::Label& label) {
  platform::AttributedText styled(text);
  const std::size_t length = platform::utf16Length(text);
  // Lengths are UTF-16 units. For "￥账号余额58元" the length is 8, so the range starts at 5 and runs 8
  // - 5 - 1 = 2 units, covering "58". Text of 6 units or fewer is set unstyled.
  if (length > kAmountStart + 1) {
    styled.addAttributes({kAmountStart, length - kAmountStart - 1}, {platform::Font::system(35), kBrandOrange});
  }
  label.setAttributedText(std::move(styled));
}

void MoneyViewController_zq::creatUI() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  view()->setBackgroundColor(kPaleGrey);

  // Example with a screen 600 points high: the panel is 190 high, the coin image is 95 square at y
  // 27.5, and the balance label sits at y 142.5.
  const double panelHeight = H / 3 - 10;
  auto panel = std::make_shared<platform::View>(platform::Rect{0, 0, W, panelHeight});
  panel->setBackgroundColor(platform::Color::white());
  view()->addSubview(panel);

  // Half the panel's height, centred across and lifted 20 points above the middle.
  const platform::Point centre{W / 2, panelHeight / 2};
  auto coins = std::make_shared<platform::ImageView>(
      platform::Rect{centre.x - panelHeight / 4, centre.y - panelHeight / 4 - 20, panelHeight / 2, panelHeight / 2});
  coins->setImage(platform::Image::named("jinbi"));
  panel->addSubview(coins);

  auto balance = std::make_shared<platform::Label>(platform::Rect{0, 1.5 * centre.y, W, 25});
  balance->setTextAlignment(platform::TextAlignment::center);
  balance->setFont(platform::Font::system(24));
  labelTextColor(kBalanceText, *balance);
  panel->addSubview(balance);

  auto choices = std::make_shared<PayTableViewCell_zq>();
  choices->setFrame({0, panelHeight + 15, W, PayTableViewCell_zq::kHeight});
  view()->addSubview(choices);

  // The cell's frame is read after it is set, so the field sits 20 points under the cell and the
  // button 15 under the field.
  auto amount = std::make_shared<platform::TextField>(
      platform::Rect{kSideMargin, choices->frame().maxY() + 20, W - 2 * kSideMargin, kControlHeight});
  amount->setBorderStyle(platform::BorderStyle::roundedRect);
  amount->setPlaceholder("请输入充值金额");
  view()->addSubview(amount);

  auto topUp = std::make_shared<platform::Button>(
      platform::ButtonType::custom,
      platform::Rect{kSideMargin, amount->frame().maxY() + 15, W - 2 * kSideMargin, kControlHeight});
  topUp->setBackgroundColor(kBrandOrange);
  topUp->setTitle("充值");
  topUp->setTitleColor(platform::Color::white());
  topUp->titleLabel()->setFont(platform::Font::system(17));
  topUp->setCornerRadius(3);
  view()->addSubview(topUp);
}
