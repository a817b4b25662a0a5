/*
 * Builds what a label shows for a written text. codesOf finds feed and chat emoticon codes, and
 * labelTextOf turns each into one space and records where its picture goes. It then scans the
 * display string for each link kind in a fixed order, keeping a match only where no link taken
 * earlier overlaps it. Links are found after the codes are replaced, so their ranges are in
 * display-string units; linkTapLine gives the log line for a tapped link.
 */
#include "richfeed/LabelText.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <utility>

#include "richfeed/FeedText.h"
#include "richfeed/ILRegularExpressionManager.h"
#include "richfeed/ILStringExtension.h"
#include "core/Utf16.h"

namespace {

struct ChatCode {
  std::u16string_view code;
  const char* digits;
};
constexpr std::array<ChatCode, 6> kChatCodes = {{
    {u"/::)", "01"}, {u"/::D", "02"}, {u"/::P", "03"}, {u"/::O", "04"}, {u"/::(", "05"}, {u"/::<", "06"},
}};

struct Code {
  platform::TextRange range;
  std::string picture;
};

// Every emoticon code of `written`, in order.
std::vector<Code> codesOf(std::u16string_view written) {
  std::vector<Code> out;
  const auto feed = feedtext::emoticonsOf(written);
  for (std::size_t i = 0; i < feed.codes.size(); ++i) out.push_back({feed.codes[i], feedtext::pictureName(feed.names[i])});
  for (const auto& chat : kChatCodes) {
    // Each chat code is searched for separately, so the results arrive grouped by code and need
    // the sort below.
    for (auto at = written.find(chat.code); at != std::u16string_view::npos; at = written.find(chat.code, at + 1)) {
      out.push_back({{at, chat.code.size()}, feedtext::pictureName(chat.digits)});
    }
  }
  // The sort matters because replaceCharactersAtIndexes and offsetRangesInArrayBy both expect
  // ascending ranges.
  std::sort(out.begin(), out.end(), [](const Code& a, const Code& b) { return a.range.location < b.range.location; });
  return out;
}

// The ranges links already take, which never overlap one another: ordered by start,
// their ends rise too, so only the last one starting before a range's end can reach it.
class TakenRanges {
 public:
  bool overlaps(const platform::TextRange& r) const {
    // lower_bound finds the first link starting at or after r's end, and only the link before it
    // can reach into r; with links {0,5} and {10,3}, r = {4,3} finds start 0, whose end 5 > 4, so
    // it overlaps.
    auto after = ends_.lower_bound(r.end());
    if (after == ends_.begin()) return false;
    return std::prev(after)->second > r.location;
  }
  void take(const platform::TextRange& r) { ends_.emplace(r.location, r.end()); }

 private:
  std::map<std::size_t, std::size_t> ends_;  // start: end
};

}  // namespace

LabelText labelTextOf(const std::string& written) {
  const std::u16string text = platform::toUtf16(written);
  const auto codes = codesOf(text);
  std::vector<platform::TextRange> ranges;
  ranges.reserve(codes.size());
  for (const auto& c : codes) ranges.push_back(c.range);

  LabelText out;
  out.display = replaceCharactersAtIndexes(text, ranges, u" ");
  // Each code shrinks to one space, so with codes {2,8} and {15,4} the pictures go at 2 and 8.
  const auto places = offsetRangesInArrayBy(ranges, 1);
  for (std::size_t i = 0; i < places.size(); ++i) out.pictures.push_back({places[i].location, codes[i].picture});

  // Matches of a single kind never overlap one another, because each search resumes after the last
  // match, so `taken` only rejects ranges that an earlier kind already claimed.
  const std::pair<FeedPattern, LabelLinkKind> kinds[] = {{FeedPattern::web, LabelLinkKind::link},
                                                         {FeedPattern::email, LabelLinkKind::email},
                                                         {FeedPattern::mobile, LabelLinkKind::phone},
                                                         {FeedPattern::atName, LabelLinkKind::user},
                                                         {FeedPattern::topic, LabelLinkKind::topic}};
  TakenRanges taken;
  for (const auto& [pattern, kind] : kinds) {
    for (const auto& range : ILRegularExpressionManager::itemIndexesWithPattern(pattern, out.display)) {
      if (taken.overlaps(range)) continue;
      taken.take(range);
      // The link text is read from the display string, so any code inside a link appears there as
      // its space.
      out.links.push_back({{range, platform::toUtf8(std::u16string_view(out.display).substr(range.location, range.length))},
                           kind});
    }
  }
  // Links were collected kind by kind, and sorting by start puts them back in display order.
  std::sort(out.links.begin(), out.links.end(),
            [](const LabelLink& a, const LabelLink& b) { return a.link.range.location < b.link.range.location; });
  return out;
}

std::string linkTapLine(LabelLinkKind kind, const std::string& text) {
  switch (kind) {
    case LabelLinkKind::link:
      return "点击了链接" + text;
    case LabelLinkKind::email:
      return "点击了邮箱" + text;
    case LabelLinkKind::phone:
      return "点击了电话" + text;
    case LabelLinkKind::user:
      return "点击了用户" + text;
    case LabelLinkKind::topic:
      return "点击了话题" + text;
  }
  // This line is reached only for a value that is not one of the enumerators.
  return "点击了不知道啥" + text;
}
