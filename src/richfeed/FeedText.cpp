/*
 * Cooks written feed text for the rich-text layout. emoticonsOf finds the codes, displayStringOf
 * puts a space in place of each, picturesOf sets a picture on each space, and layOut or lineCount
 * measure the result with the shared style and picture metrics.
 */
#include "richfeed/FeedText.h"

#include "richfeed/ILRegularExpressionManager.h"
#include "richfeed/ILStringExtension.h"
#include "core/Utf16.h"

namespace feedtext {

Emoticons emoticonsOf(std::u16string_view written) {
  Emoticons out;
  for (const auto& m : ILRegularExpressionManager::matchesOf(FeedPattern::emoticon, written)) {
    // m.range spans the whole code, which displayStringOf replaces; m.group holds its digits,
    // converted from UTF-16 to UTF-8 for the picture name.
    out.codes.push_back(m.range);
    out.names.push_back(platform::toUtf8(written.substr(m.group.location, m.group.length)));
  }
  return out;
}

std::u16string displayStringOf(std::u16string_view written, const Emoticons& emoticons) {
  return replaceCharactersAtIndexes(written, emoticons.codes, u" ");
}

std::vector<platform::RichTextPicture> picturesOf(const Emoticons& emoticons) {
  std::vector<platform::RichTextPicture> out;
  // The 1 is the length of the space that displayStringOf puts in place of each code.
  const auto places = offsetRangesInArrayBy(emoticons.codes, 1);
  out.reserve(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) out.push_back({places[i].location, pictureName(emoticons.names[i])});
  return out;
}

std::string pictureName(const std::string& digits) { return digits + ".png"; }

platform::RichTextLayout layOut(std::u16string display, const std::vector<platform::RichTextPicture>& pictures,
                                double width) {
  return platform::layOutRichText(std::move(display), width, kStyle, pictures, kPictureMetrics);
}

std::size_t lineCount(std::u16string_view display, const std::vector<platform::RichTextPicture>& pictures,
                      double width) {
  return platform::countRichTextLines(display, width, kStyle, pictures, kPictureMetrics);
}

}  // namespace feedtext
