#pragma once
// A feed text as the rich-text view shows and measures it: the text as written, with
// emoticon codes ("[em:02:]"), cooked into its display string, in which each code is
// one space that carries the code's picture ("02.png"), 19 points wide. Lines are 25
// points apart with the first baseline 15 below the top, in a 15-point font.
//
// The same cooking and layout serve the shown views and the measuring of the layout
// cache, which runs on a background queue: nothing here touches a view.

#include <string>
#include <string_view>
#include <vector>

#include "views/RichTextLayout.h"
#include "views/RichTextView.h"

namespace feedtext {

inline constexpr platform::RichTextStyle kStyle{15, 25, 15};
// The run of an emoticon (19 wide, 15 up, nothing down) and its 15-point picture, 2
// points right of the run's start with its bottom 3 points below the baseline.
inline constexpr platform::InlinePictureMetrics kPictureMetrics{19, 15, 0, {15, 15}, 2, 3};
// A folded text shows this many lines.
inline constexpr std::size_t kFoldedLines = 4;

// The emoticon codes of a written text.
struct Emoticons {
  std::vector<platform::TextRange> codes;  // where each code stands in the written text
  std::vector<std::string> names;          // each code's digits, in order
};
Emoticons emoticonsOf(std::u16string_view written);

// The written text with every code replaced by one space.
std::u16string displayStringOf(std::u16string_view written, const Emoticons& emoticons);

// The pictures of the codes, each on the space that stands for it in the display string.
std::vector<platform::RichTextPicture> picturesOf(const Emoticons& emoticons);

// The picture an emoticon's digits name.
std::string pictureName(const std::string& digits);

// A display string with its pictures laid out at `width`.
platform::RichTextLayout layOut(std::u16string display, const std::vector<platform::RichTextPicture>& pictures,
                                double width);
// The number of lines of that layout, for measuring alone.
std::size_t lineCount(std::u16string_view display, const std::vector<platform::RichTextPicture>& pictures,
                      double width);

}  // namespace feedtext
