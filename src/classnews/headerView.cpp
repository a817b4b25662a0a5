/*
 * Lays out evaluation tags as wrapping rows of bordered buttons, either selectable from label rows
 * or fixed from names, and records allHeight for the caller. A tap on a selectable tag toggles it
 * and reports its index to the weak delegate.
 */
#include "classnews/headerView.h"

#include "controllers/Screen.h"
#include "ui/Palette.h"
#include "ui/TextFrame.h"

headerView::headerView(platform::Rect frame) : platform::View(frame) {
  setBackgroundColor(platform::Color::white());
}

void headerView::initTitle(const std::vector<TRLabel>& labels) {
  std::vector<std::string> texts;
  // A label without a name gives an empty tag, which keeps tag positions in step with the labels.
  for (const auto& label : labels) texts.push_back(label.label_name.value_or(""));
  layOut(texts, true);
}

void headerView::initTitles(const std::vector<std::string>& names) { layOut(names, false); }

// Tags go left to right from (15, 5), 15 points apart; a tag that would pass the
// right margin starts a new row 30 points lower, even the first one.
void headerView::layOut(const std::vector<std::string>& texts, bool selectable) {
  const double W = platform::Screen::main().width();
  x = kLeft;
  y = kTop;
  h = kTagHeight;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The width of the text at 14 points; the button is 10 points wider than this.
    const double w = TextFrame::textStr(texts[i], kFontSize, {W - 30, h}).width;
    // Wraps when the text would end past W − 30; e.g. W = 375, x = 300 and w = 60 give 360 > 345,
    // so the tag starts at (15, y + 30).
    if (x + w > W - 30) {
      x = kLeft;
      y += kRowStep;
    }
    auto tag = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{x, y, w + 10, h});
    tag->titleLabel()->setFont(platform::Font::system(kFontSize));
    tag->setBorderWidth(1);
    tag->setCornerRadius(3);
    tag->setClipsToBounds(true);
    tag->setTag(static_cast<int>(i));
    tag->setTitle(texts[i]);
    if (selectable) {
      tag->setBorderColor(kPaleGrey);
      tag->setTitleColor(platform::Color::lightGray());
      tag->setTitleColor(kBrandOrange, platform::kControlStateSelected);
    } else {
      tag->setBorderColor(kBrandOrange);
      tag->setTitleColor(kBrandOrange);
      tag->setUserInteractionEnabled(false);
    }
    // The handler finds the view through the tag's superview, so a tag moved out of this view no
    // longer reports.
    tag->addTarget(this, "onClick:", [](platform::Control& control) {
      if (auto owner = std::dynamic_pointer_cast<headerView>(control.superview())) {
        owner->onClick(static_cast<platform::Button&>(control));
      }
    });
    addSubview(tag);
    titleArray.push_back(tag);
    // The next tag starts 15 past this text's end; the button's extra 10 points leave a 5-point
    // gap between tags.
    x += w + 15;
  }
  // allHeight is the last row's top plus one row step: e.g. two rows give 5 + 30 + 30 = 65.
  allHeight = y + kRowStep;
}

void headerView::onClick(platform::Button& button) {
  // The selection flips first, so the border colour follows the new state.
  button.setSelected(!button.isSelected());
  button.setBorderColor(button.isSelected() ? kBrandOrange : kPaleGrey);
  if (auto owner = delegata.lock()) owner->sendtitle(static_cast<std::size_t>(button.tag()));
}
