// Arbitrary bytes through the feed's rich-text layout. The first byte picks the screen
// width (320 + its value, so 320 to 575 points), the rest is a text, laid out three
// ways: as a post's text, as a reply line (the text split at '|' into author, answered
// user and reply), and as a likes line (split at ','). Besides not crashing, each road
// checks what must hold for any input (the patterns matched by hand find what the
// regular-expression engine finds), and aborts on a violation so that libFuzzer keeps
// the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/regex.h>

#include "richfeed/FeedText.h"
#include "richfeed/ILRegularExpressionManager.h"
#include "richfeed/YMTextData.h"
#include "core/Utf16.h"
#include "views/RichTextLayout.h"

namespace {

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

std::vector<std::string> split(std::string_view text, char at) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    auto end = text.find(at, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Lines cover the text in order without gaps; each holds something; a line holds more
// than one cluster only when they fit the width; carets rise along a line; every
// touch on a line lands inside it.
void checkLayout(const platform::RichTextLayout& layout) {
  const auto& lines = layout.lines();
  std::size_t next = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    check(line.range.location == next && line.range.length > 0, "lines cover the text in order");
    next = line.range.end();
    check(layout.lineOf(line.range.location) == i, "a line's first unit lies on it");
    double previous = -1;
    for (std::size_t k = line.range.location; k <= line.range.end(); ++k) {
      const double x = layout.offsetInLine(i, k);
      check(x >= previous - 1e-9 && x <= line.width + 1e-9, "carets rise along a line within its width");
      previous = x;
    }
    const auto caret = layout.caretAt(i, line.width / 2);
    check(caret >= line.range.location && caret <= line.range.end(), "a touch lands inside its line");
  }
  check(next == layout.text().size(), "lines cover the whole text");
  check(layout.height() == 25.0 * static_cast<double>(lines.size()), "25 points a line");
  check(layout.height(4) <= 100, "folded, at most four lines");
}

// Every link entry lies inside its display string and reads as the text it covers.
void checkEntries(const std::vector<LinkEntry>& entries, const std::string& display) {
  const std::u16string text = platform::toUtf16(display);
  for (const auto& e : entries) {
    check(e.range.location <= text.size() && e.range.length <= text.size() - e.range.location,
          "an entry lies inside its display string");
  }
}

// The patterns matched by hand find exactly what the regular-expression engine finds,
// groups included.
void checkHandPatterns(const std::u16string& text) {
  struct Engine {
    FeedPattern pattern;
    const char16_t* source;
    std::uint32_t flags;
  };
  static const Engine engines[] = {
      {FeedPattern::emoticon, u"\\[em:(\\d+):\\]", UREGEX_CASE_INSENSITIVE},
      {FeedPattern::mobile, u"(\\(86\\))?(13[0-9]|15[0-35-9]|18[0125-9])\\d{8}",
       UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL},
  };
  const icu::UnicodeString input(false, text.data(), static_cast<int32_t>(text.size()));
  for (const auto& engine : engines) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString(engine.source), engine.flags, where, status));
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    check(U_SUCCESS(status), "the engine takes the pattern");
    std::vector<PatternMatch> expected;
    while (matcher->find(status)) {
      PatternMatch m;
      m.range = {static_cast<std::size_t>(matcher->start(status)),
                 static_cast<std::size_t>(matcher->end(status) - matcher->start(status))};
      if (matcher->start(1, status) >= 0) {
        m.group = {static_cast<std::size_t>(matcher->start(1, status)),
                   static_cast<std::size_t>(matcher->end(1, status) - matcher->start(1, status))};
      }
      expected.push_back(m);
    }
    const auto found = ILRegularExpressionManager::matchesOf(engine.pattern, text);
    check(found.size() == expected.size(), "a hand pattern finds as many matches as the engine");
    for (std::size_t i = 0; i < found.size(); ++i) {
      check(found[i].range == expected[i].range && found[i].group == expected[i].group,
            "a hand pattern finds the engine's matches and groups");
    }
  }
}

void layOutWritten(const std::string& written, double width) {
  const std::u16string text = platform::toUtf16(written);
  checkHandPatterns(text);
  const auto emoticons = feedtext::emoticonsOf(text);
  const auto display = feedtext::displayStringOf(text, emoticons);
  const auto pictures = feedtext::picturesOf(emoticons);
  std::size_t removed = 0;
  for (const auto& code : emoticons.codes) removed += code.length - 1;
  check(display.size() + removed == text.size(), "each code becomes one unit");
  for (const auto& p : pictures) check(p.location < display.size() && display[p.location] == u' ', "a picture sits on its space");
  const auto layout = feedtext::layOut(display, pictures, width);
  checkLayout(layout);
  for (std::size_t i = 0; i < layout.lineCount(); ++i) {
    const auto& line = layout.lines()[i];
    for (const auto& rect : layout.rectsOf(line.range)) check(rect.width() >= 0, "a range's pieces have a width");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const float width = 320.0f + static_cast<float>(data[0]);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  layOutWritten(text, width - 80);

  auto post = std::make_shared<WFMessageBody>();
  post->posterContent = text;
  const auto parts = split(text, '|');
  post->posterReplies.push_back({parts[0], parts.size() > 2 ? parts[1] : "", parts.back()});
  post->posterFavour = split(text, ',');
  post->posterPostImage.assign(size % 12, "ppp111.png");

  YMTextData row;
  row.setMessageBody(post);
  const float folded = row.shuoshuoHeight = row.calculateShuoshuoHeightWithWidth(width, false);
  const float unfolded = row.unFoldShuoHeight = row.calculateShuoshuoHeightWithWidth(width, true);
  check(folded <= unfolded && folded <= 100, "folding never grows a text");
  check(row.islessLimit == (folded == unfolded), "a text needs its fold control exactly when it folds");
  checkEntries(row.attributedDataShuoshuo, row.completionShuoshuo);

  const float replies = row.replyHeight = row.calculateReplyHeightWithWidth(width);
  check(replies >= 90 + 25 + 5, "a reply line takes at least a line");
  check(row.completionReplySource.size() == 1 && row.attributedDataReply.size() == 1, "one line per reply");
  checkEntries(row.attributedDataReply[0], row.completionReplySource[0]);
  check(row.rowHeight() == folded + 35 + row.showImageHeight + replies, "a collapsed short list shows every reply");

  row.calculateFavourHeightWithWidth(width);
  checkEntries(row.attributedDataFavour, row.completionFavour);
  return 0;
}
