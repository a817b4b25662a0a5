/*
 * Tests three percent-escapings and two decoders. Query-value escaping leaves only unreserved
 * characters as they are, key escaping also keeps brackets, and URL escaping also keeps reserved
 * delimiters. percentDecode undoes exactly one level and copies broken escapes through unchanged.
 * decodeForm splits on '&' and '=' and decodes each part once.
 */
#include "core/PercentEscape.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// One input with its expected value escape, key escape and URL escape.
struct EscapeCase {
  const char* in;
  const char* query;
  const char* key;
  const char* url;
};

TEST(PercentEscape, EachEscapingKeepsItsOwnSet) {
  const EscapeCase cases[] = {
      {"abcXYZ019-._~", "abcXYZ019-._~", "abcXYZ019-._~", "abcXYZ019-._~"},
      {"a b", "a%20b", "a%20b", "a%20b"},
      {":/?&=;+!@#$()',*", "%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A", "%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A",
       ":/?&=;+!@#$()',*"},
      {"x[1].y", "x%5B1%5D.y", "x[1].y", "x%5B1%5D.y"},
      {"%\"<>\\^`{|}", "%25%22%3C%3E%5C%5E%60%7B%7C%7D", "%25%22%3C%3E%5C%5E%60%7B%7C%7D", "%25%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"王芳", "%E7%8E%8B%E8%8A%B3", "%E7%8E%8B%E8%8A%B3", "%E7%8E%8B%E8%8A%B3"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escapeQueryComponent(c.in), c.query) << c.in;
    EXPECT_EQ(escapeQueryComponent(c.in, QueryPart::key), c.key) << c.in;
    EXPECT_EQ(escapeForURL(c.in), c.url) << c.in;
  }
}

// escapeForURL gives "%E7%8E%8B%20a", and query escaping then turns each '%' into "%25", which
// yields the expected result.
TEST(PercentEscape, ScreenEscapingThenClientEscapingEscapesTwice) {
  EXPECT_EQ(escapeQueryComponent(escapeForURL("王 a")), "%25E7%258E%258B%2520a");
}

// Hex is read case-blind, and '+' stays '+'. A '%' not followed by two hex digits is kept, so
// "%%41" keeps the first '%' and decodes "%41" to 'A'.
TEST(PercentEscape, DecodingUndoesOneEscapingAndLeavesABrokenOneAsItIs) {
  const std::pair<const char*, const char*> cases[] = {
      {"a%20b", "a b"},
      {"%e7%8E%8b", "王"},
      {"%2541", "%41"},
      {"x+y", "x+y"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz%41", "%zzA"},
      {"%%41", "%A"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(percentDecode(in), std::string(out)) << in;
  // The expected string gets an explicit length of 3 so that the decoded NUL byte is part of it.
  EXPECT_EQ(percentDecode("a%00b"), std::string("a\0b", 3));
  EXPECT_EQ(percentDecode(escapeQueryComponent(escapeForURL("王 a&b"))), escapeForURL("王 a&b"));
}

// Empty pieces between '&' are skipped, a key with no '=' gets an empty value, and only the first
// '=' splits. Duplicate keys are kept in order, and '+' becomes a space, while an escaped "%2B"
// decodes to a literal '+'.
TEST(PercentEscape, AFormIsItsFieldsInOrderEachDecodedOnce) {
  const std::pair<const char*, FormFields> cases[] = {
      {"", {}},
      {"a=1", {{"a", "1"}}},
      {"b=%2541&a=x+y", {{"b", "%41"}, {"a", "x y"}}},
      {"k%20=v%252F&flag&e=", {{"k ", "v%2F"}, {"flag", ""}, {"e", ""}}},
      {"a=1&&b=2&", {{"a", "1"}, {"b", "2"}}},
      {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
      {"=v&x==y", {{"", "v"}, {"x", "=y"}}},
      {"t=%E7%8E%8B%2B1%26", {{"t", "王+1&"}}},
  };
  for (const auto& [in, fields] : cases) EXPECT_EQ(decodeForm(in), fields) << in;
}

}  // namespace
}  // namespace platform
