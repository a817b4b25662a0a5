#pragma once
// The parts the account forms share (the password reset and the security centre): the
// borderless fields, the thin separators, the outlined "发送验证码" and the orange
// "确定" buttons and the role buttons "老师" and "园长".

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "controllers/NavigationItem.h"
#include "views/Button.h"
#include "views/TextField.h"
#include "ui/Palette.h"

namespace account {

inline constexpr double kFormFont = 15;
inline constexpr std::size_t kPhoneLength = 11;
inline constexpr std::size_t kPasswordMinimum = 6;

// A field without border in the system font of 15 points, its text shown in clear.
std::shared_ptr<platform::TextField> makeFormField(platform::Rect frame, std::string placeholder,
                                                   platform::KeyboardType keyboard = platform::KeyboardType::standard);
// A 1-point line across the panel at `y`.
std::shared_ptr<platform::View> makeSeparator(double y, double width);
// "发送验证码" beside `field`: from 20 points right of it to 15 points short of the
// screen's right edge, 10 from the top and 30 high.
std::shared_ptr<platform::Button> makeSendCodeButton(const platform::Rect& field);
// "确定" at `origin`, as wide as the screen less 30 and 35 high.
std::shared_ptr<platform::Button> makeConfirmButton(platform::Point origin);
// A role button: light grey title in 13 points, "dui" unselected and "dui2" selected.
std::shared_ptr<platform::Button> makeRoleButton(const std::string& title, platform::Rect frame);
// Both buttons deselect, then the tapped one takes the opposite of its former state.
void chooseRole(platform::Button& tapped, platform::Button& teacher, platform::Button& director);
// "2" while the teacher's button is selected, else "3".
std::string roleTypeOf(const platform::Button& teacher);

// A typed text's length as the phone counts it, in UTF-16 code units.
std::size_t characterCount(const std::string& text);

}  // namespace account
