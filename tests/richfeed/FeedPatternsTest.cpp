#include <gtest/gtest.h>

#include "richfeed/FeedText.h"
#include "richfeed/ILRegularExpressionManager.h"
#include "richfeed/ILStringExtension.h"
#include "core/Utf16.h"

namespace {

using platform::TextRange;

struct Found {
  TextRange range;
  std::string text;
  bool operator==(const Found&) const = default;
};

std::vector<Found> found(const std::vector<LinkEntry>& entries) {
  std::vector<Found> out;
  for (const auto& e : entries) out.push_back({e.range, e.text});
  return out;
}

TEST(FeedPatternsTest, PhoneNumbersAndWebAddressesAreFoundAsWritten) {
  struct Case {
    const char* text;
    std::vector<Found> phones;
    std::vector<Found> webs;
  };
  const Case cases[] = {
      {"电话13800000000", {{{2, 11}, "13800000000"}}, {}},
      {"(86)15912345678请回", {{{0, 15}, "(86)15912345678"}}, {}},
      {"1380000000", {}, {}},                                      // ten digits
      {"138000000001", {{{0, 11}, "13800000000"}}, {}},            // twelve: the first eleven
      {"abc18612345678def", {{{3, 11}, "18612345678"}}, {}},       // inside a word
      {"14012345678 或 15412345678", {}, {}},                      // no such prefixes
      {"１３８００００００００", {}, {}},                              // the prefix is ASCII
      {"138００００００００", {{{0, 11}, "138００００００００"}}, {}},  // the rest any decimal digit
      {"见http://www.pondlet.cn:8080/a/b?x=1&y=2",
       {},
       {{{1, 38}, "http://www.pondlet.cn:8080/a/b?x=1&y=2"}}},
      {"HTTPS://Pondlet.CN 与 ftp://files.pondlet.cn/x.zip",
       {},
       {{{0, 18}, "HTTPS://Pondlet.CN"}, {{21, 28}, "ftp://files.pondlet.cn/x.zip"}}},
      {"www.pondlet.cn/活动", {}, {{{0, 15}, "www.pondlet.cn/"}}},
      {"wwwXpondlet.cn", {}, {{{0, 14}, "wwwXpondlet.cn"}}},        // "www" and any character
      {"WWW.Pondlet.CN:80", {}, {{{0, 17}, "WWW.Pondlet.CN:80"}}},
      {"😀http://a.cn 13800000000", {{{14, 11}, "13800000000"}}, {{{2, 11}, "http://a.cn"}}},
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto text = platform::toUtf16(c.text);
    EXPECT_EQ(found(ILRegularExpressionManager::matchMobileLink(text)), c.phones);
    EXPECT_EQ(found(ILRegularExpressionManager::matchWebLink(text)), c.webs);
  }
}

TEST(FeedPatternsTest, EmoticonCodesBecomeOneSpaceCarryingTheirPicture) {
  struct Case {
    const char* written;
    const char16_t* display;
    std::vector<std::string> names;
    std::vector<std::size_t> places;
  };
  const Case cases[] = {
      {"[em:02:]早", u" 早", {"02"}, {0}},
      {"早[em:02:]", u"早 ", {"02"}, {1}},
      {"[em:01:][em:02:]", u"  ", {"01", "02"}, {0, 1}},
      {"a[EM:12:]b", u"a b", {"12"}, {1}},  // case-insensitive
      {"[em:ab:][em:02][em::][em: 1:]", u"[em:ab:][em:02][em::][em: 1:]", {}, {}},
      {"[em:[em:03:]:]", u"[em: :]", {"03"}, {4}},
      {"😀[em:05:]😀", u"😀 😀", {"05"}, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    const auto written = platform::toUtf16(c.written);
    const auto emoticons = feedtext::emoticonsOf(written);
    EXPECT_EQ(feedtext::displayStringOf(written, emoticons), c.display);
    EXPECT_EQ(emoticons.names, c.names);
    std::vector<std::size_t> places;
    for (const auto& p : feedtext::picturesOf(emoticons)) places.push_back(p.location);
    EXPECT_EQ(places, c.places);
  }
}

TEST(FeedPatternsTest, ReplacingSkipsRangesThatCannotBeReplaced) {
  // In order they replace; one overlapping the one before, or outside the text, is skipped.
  EXPECT_EQ(replaceCharactersAtIndexes(u"abcdef", {{1, 2}, {4, 1}}, u"_"), u"a_d_f");
  EXPECT_EQ(replaceCharactersAtIndexes(u"abcdef", {{1, 3}, {2, 1}, {5, 9}, {40, 1}}, u"_"), u"a_ef");
  EXPECT_EQ(replaceCharactersAtIndexes(u"abc", {}, u"_"), u"abc");
  EXPECT_EQ(offsetRangesInArrayBy({{2, 8}, {12, 8}, {20, 8}}, 1), (std::vector<TextRange>{{2, 1}, {5, 1}, {6, 1}}));
}

}  // namespace
