// The saved-account drop-down: newest first, at most six rows, and a choice handed to
// the owner.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "account/Xialatab.h"
#include "testing/Driver.h"

namespace {

// Rows a1..aN with passwords pw-a1..pw-aN, oldest first, so a higher number stands for a newer
// row. A count of 0 gives an empty vector.
std::vector<UseName> accounts(int count) {
  std::vector<UseName> rows;
  for (int i = 1; i <= count; ++i) {
    UseName row;
    row.useName = "a" + std::to_string(i);
    row.password = "pw-a" + std::to_string(i);
    rows.push_back(row);
  }
  return rows;
}

// Reads section 0 back as shown text, top row first. On the way it checks that every cell uses
// reuse identifier "xiala" and shows a disclosure indicator.
std::vector<std::string> shownNames(const Xialatab& list) {
  std::vector<std::string> names;
  for (int row = 0; row < list.tabV->numberOfRows(0); ++row) {
    auto cell = list.tabV->cellForRow({0, row});
    EXPECT_EQ(cell->reuseIdentifier(), "xiala");
    EXPECT_EQ(cell->accessoryType(), platform::AccessoryType::disclosureIndicator);
    names.push_back(cell->textLabel()->text());
  }
  return names;
}

TEST(Xialatab, ShowsTheNewestAccountsFirstAndAtMostSix) {
  struct Case {
    int given;
    std::vector<std::string> shown;
  };
  // Rows come out reversed and cut to six. Given 8, the list shows a8 down to a3, and a1 and a2
  // are left out. Given 0, no row is shown.
  const Case cases[] = {
      {0, {}},
      {4, {"a4", "a3", "a2", "a1"}},
      {6, {"a6", "a5", "a4", "a3", "a2", "a1"}},
      {8, {"a8", "a7", "a6", "a5", "a4", "a3"}},
  };
  // The drop-down is built and tapped directly, so no fake server is set up.
  platform::testing::Driver driver({.fakeServer = false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // Each case builds a new list, so the bounce and frame checks also run with zero rows.
    Xialatab list({0, 0, 200, 300}, accounts(c.given));
    EXPECT_EQ(shownNames(list), c.shown);
    EXPECT_FALSE(list.tabV->bounces());
    EXPECT_EQ(list.tabV->frame(), (platform::Rect{0, 0, 200, 300}));
  }
}

TEST(Xialatab, AChoiceHandsTheRowsNameAndPasswordToTheOwner) {
  platform::testing::Driver driver({.fakeServer = false});
  Xialatab list({0, 0, 200, 300}, accounts(3));
  std::vector<std::pair<std::string, std::string>> chosen;
  // Records every choice the list hands over. Shown reversed, a1..a3 read a3, a2, a1, so tapping
  // row 1 must hand over a2 with pw-a2.
  list.returnArr = [&](const std::string& name, const std::string& password) { chosen.emplace_back(name, password); };

  ASSERT_TRUE(list.tabV->simulateTapRow({0, 1}));

  EXPECT_EQ(chosen, (std::vector<std::pair<std::string, std::string>>{{"a2", "pw-a2"}}));
  EXPECT_EQ(list.tabV->indexPathForSelectedRow(), (std::optional<platform::IndexPath>{{0, 1}}));
}

TEST(Xialatab, AChoiceWithoutAnOwnerCallbackIsIgnored) {
  platform::testing::Driver driver({.fakeServer = false});
  Xialatab list({0, 0, 200, 300}, accounts(3));

  // With returnArr unset, the tap still succeeds and the row is still selected.
  EXPECT_TRUE(list.tabV->simulateTapRow({0, 0}));
  EXPECT_EQ(list.tabV->indexPathForSelectedRow(), (std::optional<platform::IndexPath>{{0, 0}}));
}

}  // namespace
