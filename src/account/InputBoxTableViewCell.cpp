/*
 * Builds the sign-in box: a phone row and a password row, each with an icon, a field and a button,
 * split by a thin line. A FieldEvents object held by the cell is the delegate of both fields; it
 * swaps a row's icon for its editing image while that field is edited and tells the fields apart
 * by their tags. layoutSubviews places every part from the content view's current bounds, so the
 * box fits whatever height the table gives it.
 */
#include "account/InputBoxTableViewCell.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr double kIconSize = 20;
constexpr double kIconX = 12;
constexpr double kFieldX = 42;
constexpr double kButtonWidth = 40;
constexpr double kFontSize = 15;

const char* const kPhoneIcon = "yonghu2";
const char* const kPhoneIconEditing = "yonhu1";
const char* const kPasswordIcon = "mima1";
const char* const kPasswordIconEditing = "mima23";

}  // namespace

// Lights each field's icon while the field is being edited.
class InputBoxTableViewCell::FieldEvents : public platform::TextFieldDelegate {
 public:
  explicit FieldEvents(InputBoxTableViewCell& box) : box_(box) {}

  void textFieldDidBeginEditing(platform::TextField& field) override { showIcon(field, true); }
  void textFieldDidEndEditing(platform::TextField& field) override { showIcon(field, false); }

 private:
  void showIcon(const platform::TextField& field, bool editing) {
    // A field with any other tag leaves both icons as they are.
    if (field.tag() == kPhoneTag) {
      box_.changImage->setImage(platform::Image::named(editing ? kPhoneIconEditing : kPhoneIcon));
    } else if (field.tag() == kPasswordTag) {
      box_.changImageHead->setImage(platform::Image::named(editing ? kPasswordIconEditing : kPasswordIcon));
    }
  }

  InputBoxTableViewCell& box_;  // owns this object
};

InputBoxTableViewCell::InputBoxTableViewCell()
    : UserName(std::make_shared<platform::TextField>()),
      PassWord(std::make_shared<platform::TextField>()),
      choose(std::make_shared<platform::Button>()),
      LookPassBtn(std::make_shared<platform::Button>()),
      changImage(std::make_shared<platform::ImageView>()),
      changImageHead(std::make_shared<platform::ImageView>()),
      fieldEvents_(std::make_shared<FieldEvents>(*this)),
      divider_(std::make_shared<platform::View>()) {
  setBackgroundColor(platform::Color::white());
  setSelectionStyle(platform::SelectionStyle::none);

  UserName->setTag(kPhoneTag);
  UserName->setPlaceholder("请输入手机号");
  UserName->setKeyboardType(platform::KeyboardType::phonePad);
  PassWord->setTag(kPasswordTag);
  PassWord->setPlaceholder("请输入密码");
  PassWord->setSecureTextEntry(true);
  // Both fields share one delegate object, and the tags set above are what let it light the right
  // icon.
  for (const auto& field : {UserName, PassWord}) {
    field->setFont(platform::Font::system(kFontSize));
    field->setClearButtonMode(platform::ClearButtonMode::whileEditing);
    field->setDelegate(fieldEvents_);
  }

  changImage->setImage(platform::Image::named(kPhoneIcon));
  changImageHead->setImage(platform::Image::named(kPasswordIcon));
  choose->setImage(platform::Image::named("xiala"));
  LookPassBtn->setImage(platform::Image::named("yanjing"));
  divider_->setBackgroundColor(platform::Color::rgb(240, 240, 240));

  // The parts get no frames here; layoutSubviews sizes and places them.
  for (const std::shared_ptr<platform::View>& part : std::initializer_list<std::shared_ptr<platform::View>>{
           changImage, UserName, choose, divider_, changImageHead, PassWord, LookPassBtn}) {
    contentView()->addSubview(part);
  }
}

// Two rows of half the box's height: icon, field and button in each, a line between.
void InputBoxTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  const platform::Rect box = contentView()->bounds();
  const double row = box.height() / 2;
  // Clamped at zero, so a box narrower than 82 points gives the fields no width rather than a
  // negative one.
  const double fieldWidth = std::max(0.0, box.width() - kFieldX - kButtonWidth);
  // Example: a 100-point-high box gives rows of 50, with icons at y = 15 and y = 65.
  const double iconY = (row - kIconSize) / 2;

  changImage->setFrame({kIconX, iconY, kIconSize, kIconSize});
  UserName->setFrame({kFieldX, 0, fieldWidth, row});
  // The button sits flush with the right edge; in a 375-wide box the field spans x = 42 to 335 and
  // the button 335 to 375.
  choose->setFrame({box.width() - kButtonWidth, 0, kButtonWidth, row});
  // The half-point line lies on the boundary, along the top of the password row.
  divider_->setFrame({0, row, box.width(), 0.5});
  changImageHead->setFrame({kIconX, row + iconY, kIconSize, kIconSize});
  PassWord->setFrame({kFieldX, row, fieldWidth, row});
  LookPassBtn->setFrame({box.width() - kButtonWidth, row, kButtonWidth, row});
}
