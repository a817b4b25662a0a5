#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "views/TextBuffer.h"
#include "views/TextUnits.h"

namespace platform {
namespace {

constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max();
const std::string kSmile = "\xF0\x9F\x98\x80";  // U+1F600: a surrogate pair in UTF-16

struct Edit {
  TextRange range;
  std::string replacement;
  bool assigns = false;  // the whole text becomes `replacement`, as the app sets it
};

struct EditCase {
  const char* name;
  std::string start;
  std::vector<Edit> edits;
};

// `count` keystrokes of `cluster`, from UTF-16 offset `at` on, the caret after each.
std::vector<Edit> typed(const std::string& cluster, std::size_t at, int count) {
  std::vector<Edit> edits;
  for (int i = 0; i < count; ++i, at += utf16Length(cluster)) edits.push_back({{at, 0}, cluster});
  return edits;
}

// `count` backspaces before UTF-16 offset `at`, one unit each.
std::vector<Edit> backspaced(std::size_t at, int count) {
  std::vector<Edit> edits;
  for (int i = 0; i < count && at > 0; ++i) edits.push_back({{--at, 1}, ""});
  return edits;
}

std::vector<Edit> joined(std::vector<std::vector<Edit>> parts) {
  std::vector<Edit> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// After each edit the buffer holds what the whole-text walk gives from the same edits:
// the same bytes and the same length, so the next edit's range means the same.
void expectAsTheWholeWalk(const EditCase& c) {
  TextBuffer buffer(c.start);
  std::string plain = c.start;
  ASSERT_EQ(buffer.length(), utf16Length(plain)) << c.name;
  for (std::size_t i = 0; i < c.edits.size(); ++i) {
    const Edit& e = c.edits[i];
    if (e.assigns) {
      buffer.assign(e.replacement);
      plain = e.replacement;
    } else {
      buffer.replace(e.range, e.replacement);
      plain = replaceUtf16Range(plain, e.range, e.replacement);
    }
    ASSERT_EQ(buffer.text(), plain) << c.name << ", edit " << i;
    ASSERT_EQ(buffer.length(), utf16Length(plain)) << c.name << ", edit " << i;
  }
}

TEST(TextBuffer, EditsLeaveWhatTheWholeTextWalkGives) {
  const std::vector<EditCase> cases = {
      {"ASCII typed at the end", "", typed("a", 0, 300)},
      {"Chinese typed at the end", "班级", typed("字", 2, 300)},
      {"pairs typed at the end", "a", typed(kSmile, 1, 100)},
      {"a combined cluster typed at the end", "e", typed("e\xCC\x81", 1, 50)},
      {"typed in the middle, the caret moving on", "开头结尾", joined({typed("字", 2, 100), typed("a", 102, 100)})},
      {"pairs typed in the middle", "ab", typed(kSmile, 1, 50)},
      {"typed at the start", "尾", typed("x", 0, 50)},
      {"backspaced from the end", "a班" + kSmile + "b字", backspaced(6, 6)},
      {"backspaced in the middle", "0123456789", joined({backspaced(6, 4), typed("字", 2, 3), backspaced(5, 2)})},
      {"typed at the end, then before the last edit, then at the end again", "abc",
       joined({typed("d", 3, 5), typed("字", 1, 3), typed("e", 11, 3)})},
      {"the whole text replaced, then typed on", "旧的文字",
       joined({{{{0, 4}, "新"}}, typed("a", 1, 5), {{{0, kFar}, ""}}, typed("b", 0, 3)})},
      {"a text assigned after typing in the middle, typed into past where the last edit ended", "0123456789",
       joined({typed("字", 5, 3), {{{}, "abcdefghijklmnop", true}}, typed("x", 9, 3)})},
      {"a text assigned after typing at the end, typed on at its end", "ab",
       joined({typed(kSmile, 2, 3), {{{}, "字字", true}}, typed("x", 2, 3)})},
      {"ranges reaching past the end are cut at it",
       "abc",
       {{{1, 100}, "x"}, {{100, 5}, "y"}, {{kFar, kFar}, "z"}, {{2, kFar}, ""}, {{kFar, 0}, "字"}}},
      {"offsets inside a pair round to its start",
       "a" + kSmile + "b",
       {{{2, 0}, "x"}, {{3, 1}, ""}, {{2, 1}, "y"}, {{4, 0}, kSmile}, {{5, 1}, ""}}},
      {"an empty text and empty edits", "", {{{0, 0}, ""}, {{0, 5}, ""}, {{3, 0}, "a"}, {{0, 1}, ""}, {{0, 0}, ""}}},
      {"a cut character completed by its last byte", "\xE5\xAD", {{{1, 0}, "\x97"}, {{1, 0}, "b"}, {{0, 1}, ""}}},
      {"a deletion that joins a cut lead to stray continuation bytes",
       "\xE5x\xAD\x97",
       {{{1, 1}, ""}, {{1, 0}, "c"}, {{0, 0}, "\xE5\xAD"}}},
      {"a replacement that ends cut before stray continuation bytes", "\x80\x80z", {{{0, 0}, "\xE5"}, {{1, 0}, "y"}}},
      {"a stray continuation byte typed after a complete character", "字", {{{1, 0}, "\x80"}, {{2, 0}, "a"}}},
      {"a lead byte typed between continuation bytes", "\xAD\x97", {{{1, 0}, "\xE5"}, {{0, 0}, "q"}}},
  };
  for (const auto& c : cases) expectAsTheWholeWalk(c);
}

// Long runs of mixed edits, each range drawn near the end, at the last edit's caret or
// anywhere (past the end too), with well-formed and malformed pieces alike, and now and
// then a whole new text: whatever the order, the length and the checkpoint cannot fall
// out of step with the text.
TEST(TextBuffer, MixedEditsNeverFallOutOfStepWithTheText) {
  const std::vector<std::string> pieces = {"a",    "字",   kSmile, "e\xCC\x81", "",
                                           "\xE5", "\xAD", "\x97", "\xF0\x9F",  "\n"};
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    std::mt19937 draw(seed);
    EditCase c{"mixed edits", "", {}};
    std::size_t length = 0;
    std::size_t caret = 0;
    std::string plain;
    for (int i = 0; i < 1500; ++i) {
      const std::string& piece = pieces[draw() % pieces.size()];
      if (draw() % 50 == 0) {
        const std::string assigned = plain.substr(0, plain.size() / 2) + piece;
        c.edits.push_back({{}, assigned, true});
        plain = assigned;
        length = utf16Length(plain);
        continue;
      }
      std::size_t at = 0;
      switch (draw() % 4) {
        case 0: at = length; break;
        case 1: at = caret; break;
        case 2: at = draw() % (length + 3); break;
        default: at = length > 0 ? length - 1 : 0; break;
      }
      const std::size_t cut = draw() % 3 == 0 ? draw() % 4 : 0;
      c.edits.push_back({{at, cut}, piece});
      caret = std::min(at, length) + utf16Length(piece);
      plain = replaceUtf16Range(plain, {at, cut}, piece);
      length = utf16Length(plain);
    }
    SCOPED_TRACE(seed);
    expectAsTheWholeWalk(c);
  }
}

TEST(TextBuffer, AReplacementMayBeAPartOfTheTextItself) {
  TextBuffer buffer("班级abc");
  buffer.replace({5, 0}, std::string_view(buffer.text()).substr(0, 6));
  EXPECT_EQ(buffer.text(), "班级abc班级");
  buffer.replace({0, 2}, std::string_view(buffer.text()).substr(6));
  EXPECT_EQ(buffer.text(), "abc班级abc班级");
  EXPECT_EQ(buffer.length(), 10u);
}

}  // namespace
}  // namespace platform
