#include "core/PercentEscape.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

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

TEST(PercentEscape, ScreenEscapingThenClientEscapingEscapesTwice) {
  EXPECT_EQ(escapeQueryComponent(escapeForURL("王 a")), "%25E7%258E%258B%2520a");
}

}  // namespace
}  // namespace platform
