/*
 * Tests how account::rememberSignIn rewrites the saved TRLogin rows after a sign-in. Each case
 * seeds a fresh store in its own temporary directory with replaceAll, calls rememberSignIn, then
 * compares findAll's rows field by field with the expected list. The cases pin the rules. A new
 * number goes first and the list keeps at most six rows. A known number takes row 0 with its new
 * password and role but keeps its saved dict, and the old row 0 moves into its former slot. Phones
 * match as plain text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/SavedSignIns.h"
#include "model/Store.h"
#include "model/TRLogin.h"
#include "core/TemporaryDirectory.h"

namespace {

TRLogin row(const std::string& phone, const std::string& pass, const std::string& role, const std::string& dict) {
  TRLogin r;
  r.phone = phone;
  r.pass = pass;
  r.roleType = role;
  r.dict = dict;
  return r;
}

// A saved row named by its letter: phone "1380000000<letter>", its own password and reply.
TRLogin saved(char letter) {
  const std::string name(1, letter);
  // For example, saved('B') has phone "1380000000B", password "pw-B", role "3" and dict
  // {"who":"B"}.
  return row("1380000000" + name, "pw-" + name, "3", "{\"who\":\"" + name + "\"}");
}

struct Case {
  std::string name;
  std::vector<TRLogin> before;
  TRLogin signedIn;
  std::vector<TRLogin> after;
};

std::vector<TRLogin> letters(const std::string& names) {
  std::vector<TRLogin> rows;
  for (char c : names) rows.push_back(saved(c));
  return rows;
}

TRLogin withSignIn(TRLogin r, const std::string& pass, const std::string& role) {
  r.pass = pass;
  r.roleType = role;
  return r;
}

// A number in no seeded row, with role "2", used for the insertion cases.
const TRLogin kNew = row("13900000000", "new-pass", "2", "{\"who\":\"N\"}");

std::vector<Case> cases() {
  auto newFirst = [](const std::string& names) {
    auto rows = letters(names);
    rows.insert(rows.begin(), kNew);
    return rows;
  };
  // A saved number signing in again with a new password, role and dict. The expected row keeps the
  // saved dict, so the reply from this sign-in is not stored.
  auto signedInAs = [](char letter) {
    TRLogin r = saved(letter);
    r.pass = "changed";
    r.roleType = "2";
    r.dict = "{\"who\":\"reply\"}";
    return r;
  };
  auto zeroLead = row("01234567890", "zero", "3", "{\"who\":\"Z\"}");
  auto injection = row("1' OR 1=1--", "x", "2", "{}");

  return {
      {"first sign-in", {}, kNew, {kNew}},
      {"new number in front", letters("ABC"), kNew, newFirst("ABC")},
      {"new number onto five keeps all", letters("ABCDE"), kNew, newFirst("ABCDE")},
      {"new number onto six pushes the last out", letters("ABCDEF"), kNew, newFirst("ABCDE")},
      {"new number onto seven keeps six", letters("ABCDEFG"), kNew, newFirst("ABCDE")},
      {"known number swaps with row 0, keeps its reply",
       letters("ABCD"),
       signedInAs('D'),
       {withSignIn(saved('D'), "changed", "2"), saved('B'), saved('C'), saved('A')}},
      {"row 0's own number keeps the order",
       letters("ABCD"),
       signedInAs('A'),
       {withSignIn(saved('A'), "changed", "2"), saved('B'), saved('C'), saved('D')}},
      {"a leading zero is the same number",
       {saved('A'), zeroLead},
       withSignIn(zeroLead, "again", "2"),
       {withSignIn(zeroLead, "again", "2"), saved('A')}},
      {"a number that reads as SQL is only a number", letters("AB"), injection, {injection, saved('A'), saved('B')}},
  };
}

TEST(SavedSignIns, RewriteAfterSignIn) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    platform::TemporaryDirectory home("saved-sign-ins");
    model::Store store(home.path());
    auto before = c.before;
    // The store starts from exactly the case's rows, in this order.
    ASSERT_TRUE(store.replaceAll(before));

    ASSERT_TRUE(account::rememberSignIn(store, c.signedIn));

    // findAll's order is compared with the expected order, so order is part of what is tested.
    auto rows = store.findAll<TRLogin>();
    ASSERT_EQ(rows.size(), c.after.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      EXPECT_EQ(rows[i].phone, c.after[i].phone);
      EXPECT_EQ(rows[i].pass, c.after[i].pass);
      EXPECT_EQ(rows[i].roleType, c.after[i].roleType);
      EXPECT_EQ(rows[i].dict, c.after[i].dict);
    }
  }
}

}  // namespace
