/*
 * Builds the account forms' views with their fixed fonts, colours and sizes, and holds the rules
 * the forms share for choosing a role and counting text. The role helpers work as a pair:
 * chooseRole makes the teacher and director buttons behave like a radio pair that can also be
 * cleared, and roleTypeOf turns the teacher button's state into the code the form sends.
 */
#include "account/FormParts.h"

#include "controllers/Screen.h"
#include "views/TextUnits.h"

namespace account {

std::shared_ptr<platform::TextField> makeFormField(platform::Rect frame, std::string placeholder,
                                                   platform::KeyboardType keyboard) {
  auto field = std::make_shared<platform::TextField>(frame);
  field->setBorderStyle(platform::BorderStyle::none);
  field->setFont(platform::Font::system(kFormFont));
  field->setPlaceholder(std::move(placeholder));
  field->setKeyboardType(keyboard);
  field->setSecureTextEntry(false);
  return field;
}

std::shared_ptr<platform::View> makeSeparator(double y, double width) {
  auto line = std::make_shared<platform::View>(platform::Rect{0, y, width, 1});
  line->setBackgroundColor(kPaleGrey);
  return line;
}

std::shared_ptr<platform::Button> makeSendCodeButton(const platform::Rect& field) {
  const double W = platform::Screen::main().width();
  const double fieldRight = field.maxX();
  // Example: with the field ending at x = 200 on a 375-point screen, the button spans x = 220 to
  // 360, 140 wide.
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                   platform::Rect{fieldRight + 20, 10, W - fieldRight - 35, 30});
  button->setTitle("发送验证码");
  button->setTitleColor(kBrandOrange);
  button->titleLabel()->setFont(platform::Font::system(kFormFont));
  button->setBorderWidth(1);
  button->setBorderColor(kBrandOrange);
  button->setCornerRadius(3);
  button->setClipsToBounds(true);
  return button;
}

std::shared_ptr<platform::Button> makeConfirmButton(platform::Point origin) {
  const double W = platform::Screen::main().width();
  auto button =
      std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{origin.x, origin.y, W - 30, 35});
  button->setTitle("确定");
  button->setTitleColor(platform::Color::white());
  button->setBackgroundColor(kBrandOrange);
  button->titleLabel()->setFont(platform::Font::system(kFormFont));
  button->setCornerRadius(3);
  button->setClipsToBounds(true);
  return button;
}

std::shared_ptr<platform::Button> makeRoleButton(const std::string& title, platform::Rect frame) {
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  button->setTitle(title);
  button->setTitleColor(platform::Color::lightGray());
  button->titleLabel()->setFont(platform::Font::system(13));
  button->setImage(platform::Image::named("dui"));
  button->setImage(platform::Image::named("dui2"), platform::kControlStateSelected);
  button->setImageEdgeInsets({0, 0, 0, 10});
  return button;
}

void chooseRole(platform::Button& tapped, platform::Button& teacher, platform::Button& director) {
  // The state is read before both are cleared: a tap on the button already selected leaves it
  // deselected, so no role is chosen.
  const bool wasSelected = tapped.isSelected();
  teacher.setSelected(false);
  director.setSelected(false);
  tapped.setSelected(!wasSelected);
}

// Only the teacher button is read: a selected director and no selection at all both give "3".
std::string roleTypeOf(const platform::Button& teacher) { return teacher.isSelected() ? "2" : "3"; }

// Counts UTF-16 code units rather than bytes; for example "你好" is 6 bytes in UTF-8 but 2 here.
std::size_t characterCount(const std::string& text) { return platform::utf16Length(text); }

}  // namespace account
