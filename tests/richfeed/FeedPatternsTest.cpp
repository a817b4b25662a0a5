/*
 * Tests how feed text is scanned, with every position and range counted in UTF-16 code units.
 * Phone and web links are matched, and emoticon codes become single spaces that carry pictures.
 * Each pattern must find its match at any offset, replacement helpers skip ranges they cannot
 * apply, and long runs of host or name characters give the expected matches. Each table-driven
 * test turns the input into UTF-16 first. It labels every case with SCOPED_TRACE and compares
 * whole result vectors, so order and count are checked as well as content.
 */
#include <gtest/gtest.h>

#include "richfeed/FeedText.h"
#include "richfeed/ILRegularExpressionManager.h"
#include "richfeed/ILStringExtension.h"
#include "core/Utf16.h"

namespace {

using platform::TextRange;

// One match reduced to its range and text; the defaulted == lets a whole list of matches be
// compared in one EXPECT_EQ.
struct Found {
  TextRange range;
  std::string text;
  bool operator==(const Found&) const = default;
};

// Keeps each entry's range and text in the order returned, so the expected lists also pin the
// order of matches.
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
  // Ranges are {location, length} in UTF-16 units. In the emoji case the emoji takes two units, so
  // the web address starts at 2 and runs 11 units, and the phone starts at 2 + 11 + 1 = 14. A CJK
  // character takes one unit, so the number in the first case starts at 2.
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
    // Converting to UTF-16 is what makes the expected ranges count code units rather than bytes or
    // characters.
    const auto text = platform::toUtf16(c.text);
    EXPECT_EQ(found(ILRegularExpressionManager::matchMobileLink(text)), c.phones);
    EXPECT_EQ(found(ILRegularExpressionManager::matchWebLink(text)), c.webs);
  }
}

// An [em:NN:] code with two ASCII digits, in either case, becomes one space. Malformed codes stay
// as written. In the nested case the inner code is replaced, leaving "[em: :]" with its picture at
// 4, and an emoji before a code moves its picture to 2.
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
    // The names, the display string and the picture places all come from the one emoticonsOf
    // result, so they must agree in count and order.
    const auto emoticons = feedtext::emoticonsOf(written);
    EXPECT_EQ(feedtext::displayStringOf(written, emoticons), c.display);
    EXPECT_EQ(emoticons.names, c.names);
    std::vector<std::size_t> places;
    for (const auto& p : feedtext::picturesOf(emoticons)) places.push_back(p.location);
    EXPECT_EQ(places, c.places);
  }
}

// The texts that cannot match skip the engine after a quick look for what every match
// holds, which reads several units at once: whatever unit of a step, or the text's
// tail, holds the mark, the match is found.
TEST(FeedPatternsTest, AMatchIsFoundWhereverItsMarkFallsAmongTheUnits) {
  // Each pattern gets one sample match, wrapped in filler that none of the patterns may absorb.
  struct Case {
    const char* what;
    FeedPattern pattern;
    std::u16string match;
  };
  const Case cases[] = {
      {"emoticon", FeedPattern::emoticon, u"[em:12:]"},
      {"phone", FeedPattern::mobile, u"13800000000"},
      {"www address", FeedPattern::web, u"www.a.cn"},
      {"WWW address", FeedPattern::web, u"WWW.a.cn"},
      {"scheme address", FeedPattern::web, u"http://a.cn"},
      {"e-mail", FeedPattern::email, u"a@b.cn"},
      {"name", FeedPattern::atName, u"@园园"},
      {"topic", FeedPattern::topic, u"#阅读#"},
  };
  for (const auto& c : cases) {
    // Nine leading counts place the match's first unit at offsets 0 to 8, and several trailing
    // counts vary where it ends. The match must be found in every combination.
    for (std::size_t before = 0; before < 9; ++before) {
      for (std::size_t after : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(std::string(c.what) + " after " + std::to_string(before) + " units, before " +
                     std::to_string(after));
        // A single range exactly {before, length} shows the filler extends the match on neither
        // side.
        const std::u16string text = std::u16string(before, u'中') + c.match + std::u16string(after, u'。');
        const auto ranges = ILRegularExpressionManager::itemIndexesWithPattern(c.pattern, text);
        ASSERT_EQ(ranges.size(), 1u);
        EXPECT_EQ(ranges[0], (TextRange{before, c.match.size()}));
      }
    }
  }
  // A ":" that ends a step with its "//" in the next, and one with no "//" at all.
  for (std::size_t before = 0; before < 9; ++before) {
    // The scheme's "//" moves across step boundaries as the prefix grows; one match is still
    // expected at every offset.
    const std::u16string scheme = std::u16string(before, u'中') + u"ftp://a.cn";
    EXPECT_EQ(ILRegularExpressionManager::itemIndexesWithPattern(FeedPattern::web, scheme).size(), 1u) << before;
    // A colon followed by one slash or none is not a scheme, and a bare "a.cn" with neither "www"
    // nor a scheme is no address, so nothing is found.
    const std::u16string colons = std::u16string(before, u'中') + u"ftp:/a.cn ftp:a.cn";
    EXPECT_TRUE(ILRegularExpressionManager::itemIndexesWithPattern(FeedPattern::web, colons).empty()) << before;
  }
}

// Ranges are taken in order. In the second call, {1,3} replaces "bcd", {2,1} overlaps it and is
// skipped, and {5,9} and {40,1} reach past the six units and are skipped, which gives "a_ef".
TEST(FeedPatternsTest, ReplacingSkipsRangesThatCannotBeReplaced) {
  // In order they replace; one overlapping the one before, or outside the text, is skipped.
  EXPECT_EQ(replaceCharactersAtIndexes(u"abcdef", {{1, 2}, {4, 1}}, u"_"), u"a_d_f");
  EXPECT_EQ(replaceCharactersAtIndexes(u"abcdef", {{1, 3}, {2, 1}, {5, 9}, {40, 1}}, u"_"), u"a_ef");
  EXPECT_EQ(replaceCharactersAtIndexes(u"abc", {}, u"_"), u"abc");
  // Each range shrinks to length 1 and moves left by the units removed before it: 2 stays 2, 12 −
  // 7 = 5, and 20 − 14 = 6.
  EXPECT_EQ(offsetRangesInArrayBy({{2, 8}, {12, 8}, {20, 8}}, 1), (std::vector<TextRange>{{2, 1}, {5, 1}, {6, 1}}));
}

// Long runs that a pattern reads without end, and the matches next to them: each
// pattern still finds exactly what it found when tried from every position.
TEST(FeedPatternsTest, LongRunsOfHostCharactersFindTheSameAddresses) {
  // 20000 'w' or 'a' units give each pattern a run much longer than any match.
  const std::u16string ws(20000, u'w');
  const std::u16string as(20000, u'a');
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<TextRange> webs;
    std::vector<TextRange> emails;
  };
  const Case cases[] = {
      {"w x N", ws, {}, {}},
      {"w x N, dot", ws + u".", {}, {}},
      {"w x N, dot, one letter", ws + u".c", {}, {}},
      {"w x N ends as a host", ws + u".cn", {{0, 20003}}, {}},
      {"the last ending wins, the path follows", u"www.a.b.cd/e f", {{0, 12}}, {}},
      {"a run past its last ending", u"www.a.b.cd.e/f", {{0, 10}}, {}},
      {"a host ending after the run broke is none", ws + u" .cn", {}, {}},
      {"www and a pair, then a host", u"www\U0001F600a.cn", {{0, 9}}, {}},
      {"long s and Kelvin sign are letters here", u"www.a.\u017F\u212A", {{0, 8}}, {}},
      {"an address after the run", ws + u" http://a.cn", {{20001, 11}}, {}},
      {"http and no host", u"http://" + ws, {}, {}},
      {"a x N and @", as + u"@", {}, {}},
      {"a x N, @ and a host", as + u"@b.cn", {}, {{0, 20005}}},
      {"a x N, @ and a host too short", as + u"@b.c", {}, {}},
      {"two addresses, the first cut short", u"x@y x.y@b.cn.d@e.fg", {}, {{4, 8}, {12, 7}}},
      {"a name run broken by a space", u"ab c@d.ef", {}, {{3, 6}}},
      {"long s is no letter in an e-mail", u"a@b.\u017Fx", {}, {}},
  };
  // Both patterns run on every text, so each case also asserts that the other pattern finds
  // nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ILRegularExpressionManager::itemIndexesWithPattern(FeedPattern::web, c.text), c.webs);
    EXPECT_EQ(ILRegularExpressionManager::itemIndexesWithPattern(FeedPattern::email, c.text), c.emails);
  }
}

}  // namespace
