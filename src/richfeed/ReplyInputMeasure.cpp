#include "richfeed/ReplyInputMeasure.h"

#include <cmath>

#include "views/TextMeasure.h"

namespace {

platform::Size wholePoints(platform::Size size) { return {std::ceil(size.width), std::ceil(size.height)}; }

}  // namespace

platform::Size sizeForFont(std::string_view text, const platform::Font& font) {
  return wholePoints(platform::TextMeasure::boundingSize(text, font, {0, 0}));
}

platform::Size sizeForFont(std::string_view text, const platform::Font& font, platform::Size constrainedToSize) {
  return wholePoints(platform::TextMeasure::boundingSize(text, font, constrainedToSize));
}
