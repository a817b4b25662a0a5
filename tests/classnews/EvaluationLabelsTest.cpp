// The label list of an evaluation: joined and split at single commas, and labels
// chosen by position in the order chosen.
#include "classnews/EvaluationLabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace classnews {
namespace {

using Names = std::vector<std::string>;

// Each case joins `names` and splits the joined text back. The read-back can differ from the
// input: a comma inside a name becomes a separator on splitting, so one name returns as two, while
// an empty name keeps its slot as a leading comma.
TEST(EvaluationLabels, JoinAndSplitAtSingleCommas) {
  struct Case {
    const char* what;
    Names names;
    std::string list;
    Names readBack;
  };
  const Case cases[] = {
      {"none", {}, "", {}},
      {"one", {"讲礼貌"}, "讲礼貌", {"讲礼貌"}},
      {"two", {"讲礼貌", "爱劳动"}, "讲礼貌,爱劳动", {"讲礼貌", "爱劳动"}},
      {"a name holding a comma reads back as two", {"爱劳动,守纪律", "爱阅读"}, "爱劳动,守纪律,爱阅读",
       {"爱劳动", "守纪律", "爱阅读"}},
      {"an empty name keeps its place", {"", "爱阅读"}, ",爱阅读", {"", "爱阅读"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(joinLabelList(c.names), c.list);
    EXPECT_EQ(splitLabelList(c.list), c.readBack);
  }
}

// "B" stands at positions 1 and 3, so choices are kept by position, not by name. A second tap on a
// chosen position drops it, and a later tap appends it at the end. For taps 1, 0, 2, 1, 1 that
// means B, then A, then C, then B dropped, then B chosen again, giving A, C, B.
TEST(EvaluationLabels, ChoicesFollowPositionsInTheOrderChosen) {
  const Names labels = {"A", "B", "C", "B"};
  struct Case {
    const char* what;
    std::vector<std::size_t> taps;
    Names sent;
  };
  const Case cases[] = {
      {"B, A, C, then B again twice", {1, 0, 2, 1, 1}, {"A", "C", "B"}},
      {"a label tapped twice is dropped", {0, 0}, {}},
      {"two labels of one name are two choices", {1, 3}, {"B", "B"}},
      {"dropping one of them keeps the other", {1, 3, 1}, {"B"}},
      {"a position past the list is left out", {7, 2}, {"C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LabelChoice choice;
    // Position 7 is past the four labels; with these labels names() yields only C for that case.
    for (std::size_t position : c.taps) choice.toggle(position);
    EXPECT_EQ(choice.names(labels), c.sent);
  }
}

}  // namespace
}  // namespace classnews
