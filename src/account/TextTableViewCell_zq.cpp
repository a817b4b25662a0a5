/*
 * Builds a profile row once, at construction: a 50-point title label and, 5 points to its right, a
 * borderless, right-aligned value field whose width comes from the screen width. creatJiantou and
 * prepareForReuse change that width by the same 20 points in opposite directions, so the field is
 * narrow exactly while the arrow is present.
 */
#include "account/TextTableViewCell_zq.h"

#include <utility>

#include "controllers/Screen.h"

namespace {

constexpr double kValueFont = 15;
constexpr double kArrowRoom = 20;

}  // namespace

TextTableViewCell_zq::TextTableViewCell_zq(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
  initUI();
}

void TextTableViewCell_zq::initUI() {
  // The value field's width is the screen width less 80. For example, 375 - 80 = 295 on a
  // 375-point screen.
  const double W = platform::Screen::main().width();
  setBackgroundColor(platform::Color::white());

  labelTitle = std::make_shared<platform::Label>(platform::Rect{15, 15, 50, 14});
  contentView()->addSubview(labelTitle);

  tf = std::make_shared<platform::TextField>(platform::Rect{labelTitle->frame().maxX() + 5, 15, W - 80, 14});
  tf->setBorderStyle(platform::BorderStyle::none);
  tf->setTextAlignment(platform::TextAlignment::right);
  tf->setFont(platform::Font::system(kValueFont));
  tf->setUserInteractionEnabled(false);
  contentView()->addSubview(tf);
}

void TextTableViewCell_zq::creatJiantou() {
  // Without this guard a second call would narrow the field a second time.
  if (jiantou) return;
  const double W = platform::Screen::main().width();
  const platform::Rect value = tf->frame();
  // Only the width changes, for example from 295 to 275.
  tf->setFrame({value.x(), value.y(), W - 80 - kArrowRoom, value.height()});
  jiantou = std::make_shared<platform::ImageView>(platform::Rect{W - 25, 12, 12, 20});
  jiantou->setImage(platform::Image::named("youbian"));
  contentView()->addSubview(jiantou);
}

void TextTableViewCell_zq::prepareForReuse() {
  // Without an arrow the field was never narrowed, so there is nothing to give back.
  if (!jiantou) return;
  jiantou->removeFromSuperview();
  jiantou.reset();
  const platform::Rect value = tf->frame();
  // This widens the field by the same 20 points it lost, for example from 275 back to 295.
  tf->setFrame({value.x(), value.y(), value.width() + kArrowRoom, value.height()});
}
