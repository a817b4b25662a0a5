/*
 * Tests Store's record operations on TRLogin, AllUserInfo and TRParser. save and saveMany give
 * records their pk, and findAll returns rows in pk order. findFirst takes a clause whose ?
 * placeholders are bound from a list of strings, while update, deleteMany, clear and replaceAll
 * change rows by pk. A failing statement must give false or nothing and leave list operations
 * rolled back, and calls from several threads at once must all succeed.
 */
#include "model/Store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/TemporaryDirectory.h"
#include "core/DebugLog.h"
#include "model/AllUserInfo.h"
#include "model/TRLogin.h"
#include "model/TRParser.h"
#include "model/sqlite/Database.h"

namespace model {
namespace {

// pass is always "secret" and roleType defaults to "2"; dict stays unset.
TRLogin login(std::string phone, std::string role = "2") {
  TRLogin row;
  row.phone = std::move(phone);
  row.pass = "secret";
  row.roleType = std::move(role);
  return row;
}

std::vector<std::string> phones(const std::vector<TRLogin>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.phone.value_or("<none>"));
  return out;
}

std::vector<std::int64_t> pks(const std::vector<TRLogin>& rows) {
  std::vector<std::int64_t> out;
  for (const auto& row : rows) out.push_back(row.pk);
  return out;
}

class StoreTest : public ::testing::Test {
 protected:
  platform::TemporaryDirectory home{"pondlet-model"};
  // Declared after home, so it is built once that folder exists and destroyed before the folder is
  // removed.
  Store store{home.path()};
};

TEST_F(StoreTest, SaveGivesThePkAndNoneReadsBackAsEmpty) {
  TRLogin row;
  row.phone = "13800000000";
  row.dict = R"({"roleType":"2"})";
  ASSERT_TRUE(store.save(row));
  // The first row in a fresh table gets pk 1.
  EXPECT_EQ(row.pk, 1);

  auto found = store.findFirst<TRLogin>("WHERE pk = ?", {"1"});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->pk, 1);
  EXPECT_EQ(found->phone, "13800000000");
  EXPECT_EQ(found->dict, R"({"roleType":"2"})");
  // pass and roleType were never set, yet come back as empty text rather than unset.
  EXPECT_EQ(found->pass, "");
  EXPECT_EQ(found->roleType, "");
}

TEST_F(StoreTest, ClearThenSaveManyGivesPksOneTwoThreeInListOrder) {
  std::vector<TRLogin> old{login("1"), login("2"), login("3"), login("4")};
  ASSERT_TRUE(store.saveMany(old));
  EXPECT_EQ(pks(old), (std::vector<std::int64_t>{1, 2, 3, 4}));

  // clear resets the pk numbering, so the next rows start again at 1 rather than at 5.
  ASSERT_TRUE(store.clear<TRLogin>());
  EXPECT_TRUE(store.findAll<TRLogin>().empty());
  std::vector<TRLogin> rows{login("c"), login("a"), login("b")};
  ASSERT_TRUE(store.saveMany(rows));
  EXPECT_EQ(pks(rows), (std::vector<std::int64_t>{1, 2, 3}));

  auto all = store.findAll<TRLogin>();
  EXPECT_EQ(phones(all), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(pks(all), (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(StoreTest, ReplaceAllRewritesTheTableInOneGo) {
  std::vector<TRLogin> first{login("1"), login("2")};
  ASSERT_TRUE(store.saveMany(first));

  auto list = store.findAll<TRLogin>();
  // After the swap and insert the list is new (pk 0), 2 (pk 2), 1 (pk 1).
  std::swap(list[0], list[1]);
  list.insert(list.begin(), login("new", "3"));
  ASSERT_TRUE(store.replaceAll(list));
  // replaceAll renumbers by list position, overwriting the pks 0, 2 and 1 the rows had.
  EXPECT_EQ(pks(list), (std::vector<std::int64_t>{1, 2, 3}));
  auto all = store.findAll<TRLogin>();
  EXPECT_EQ(phones(all), (std::vector<std::string>{"new", "2", "1"}));
  EXPECT_EQ(all[0].roleType, "3");

  std::vector<TRLogin> none;
  // An empty list empties the table and still reports success.
  ASSERT_TRUE(store.replaceAll(none));
  EXPECT_TRUE(store.findAll<TRLogin>().empty());
}

TEST_F(StoreTest, UpdateWritesEveryFieldOfThatRowOnly) {
  std::vector<AllUserInfo> users(2);
  users[0].user_id = "1";
  users[0].user_name = "甲";
  users[1].user_id = "2";
  users[1].user_name = "乙";
  ASSERT_TRUE(store.saveMany(users));

  auto cached = store.findFirst<AllUserInfo>("WHERE user_id = ?", {"2"});
  ASSERT_TRUE(cached);
  cached->user_name = "丙";
  cached->user_face = "/face/2.jpg";
  ASSERT_TRUE(store.update(*cached));

  auto all = store.findAll<AllUserInfo>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].user_name, "甲");
  EXPECT_EQ(all[1].user_name, "丙");
  EXPECT_EQ(all[1].user_face, "/face/2.jpg");

  AllUserInfo unsaved;
  // pk 0 marks a record never saved and pk 99 names no row; update fails for both rather than
  // inserting.
  EXPECT_FALSE(store.update(unsaved));
  AllUserInfo gone = all[0];
  gone.pk = 99;
  EXPECT_FALSE(store.update(gone));
}

TEST_F(StoreTest, DeleteManyRemovesThoseRowsAndIgnoresUnsavedRecords) {
  std::vector<TRParser> banners(3);
  for (std::size_t i = 0; i < banners.size(); ++i) banners[i].advert_image = "http://host/" + std::to_string(i);
  ASSERT_TRUE(store.saveMany(banners));

  // The default TRParser has pk 0 and is skipped, not treated as an error.
  std::vector<TRParser> doomed{banners[0], banners[2], TRParser{}};
  ASSERT_TRUE(store.deleteMany(doomed));
  auto left = store.findAll<TRParser>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].advert_image, "http://host/1");
  EXPECT_TRUE(store.deleteMany(std::vector<TRParser>{}));
}

TEST_F(StoreTest, BoundValuesFindRowsThatFormattedSqlWouldMiss) {
  // Phones that differ only by a leading zero must stay apart, so values are compared as text, not
  // as numbers.
  std::vector<TRLogin> rows{login("013800000000"), login("13800000000")};
  ASSERT_TRUE(store.saveMany(rows));
  std::vector<AllUserInfo> users(3);
  users[0].user_id = "a7b";
  users[1].user_id = "o'neil";
  users[2].user_id = "x\" OR 1=1 --";
  ASSERT_TRUE(store.saveMany(users));

  struct Case {
    std::string value;
    std::int64_t pk;
  };
  for (const Case& c : {Case{"a7b", 1}, Case{"o'neil", 2}, Case{"x\" OR 1=1 --", 3}}) {
    auto found = store.findFirst<AllUserInfo>("WHERE user_id = ?", {c.value});
    ASSERT_TRUE(found) << c.value;
    EXPECT_EQ(found->pk, c.pk) << c.value;
  }
  EXPECT_EQ(store.findFirst<TRLogin>("WHERE phone = ?", {"013800000000"})->pk, 1);
  EXPECT_EQ(store.findFirst<TRLogin>("WHERE phone = ?", {"13800000000"})->pk, 2);
  // A value built from quotes and OR matches nothing, because it is bound as one literal string.
  EXPECT_FALSE(store.findFirst<TRLogin>("WHERE phone = ?", {"' OR '1'='1"}));
  // Matching is case-sensitive: "A7B" does not find "a7b".
  EXPECT_FALSE(store.findFirst<AllUserInfo>("WHERE user_id = ?", {"A7B"}));
}

TEST_F(StoreTest, FindFirstTakesTheFirstOfSeveralMatches) {
  std::vector<TRLogin> rows{login("1", "2"), login("2", "3"), login("3", "3")};
  ASSERT_TRUE(store.saveMany(rows));
  // Rows with phones "2" and "3" both have roleType 3; ORDER BY pk makes the first of them, phone
  // "2", come back.
  EXPECT_EQ(store.findFirst<TRLogin>("WHERE roleType = ? ORDER BY pk", {"3"})->phone, "2");
  EXPECT_EQ(store.findFirst<TRLogin>("WHERE roleType = ? AND phone = ?", {"3", "3"})->pk, 3);
}

TEST_F(StoreTest, AFailingStatementGivesFalseOrNothingAndLeavesTheTableAsItWas) {
  std::vector<TRLogin> rows{login("1"), login("2")};
  ASSERT_TRUE(store.saveMany(rows));

  platform::LogCapture log;
  // An unknown column, a syntax error and a surplus bound value each make findFirst return
  // nothing, and the failures are logged with the prefix "store: ".
  EXPECT_FALSE(store.findFirst<TRLogin>("WHERE nosuchcolumn = ?", {"1"}));
  EXPECT_FALSE(store.findFirst<TRLogin>("WHERE phone = 1 2"));
  EXPECT_FALSE(store.findFirst<TRLogin>("WHERE phone = ?", {"1", "extra"}));
  EXPECT_TRUE(log.contains("store: "));

  // A trigger makes the second insert fail half-way through the list operations.
  {
    // The trigger is added through a separate connection, outside Store.
    auto db = sqlite::Database::open(store.file());
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute("CREATE TRIGGER refuse BEFORE INSERT ON TRLogin WHEN NEW.phone = 'bad' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }
  std::vector<TRLogin> failing{login("ok"), login("bad")};
  EXPECT_FALSE(store.saveMany(failing));
  // The whole call fails: the "ok" row, inserted before "bad", is rolled back and its pk reset to
  // 0.
  EXPECT_EQ(pks(failing), (std::vector<std::int64_t>{0, 0}));
  // replaceAll fails as well, and the old rows 1 and 2 survive, so its removal of them is rolled
  // back along with the inserts.
  EXPECT_FALSE(store.replaceAll(failing));
  EXPECT_EQ(phones(store.findAll<TRLogin>()), (std::vector<std::string>{"1", "2"}));

  // The store goes on working after the failures.
  TRLogin fine = login("3");
  EXPECT_TRUE(store.save(fine));
  // pk 3 follows rows 1 and 2 directly, so the rolled-back inserts left no gap.
  EXPECT_EQ(fine.pk, 3);
}

TEST_F(StoreTest, CallsFromSeveralThreadsAtOnceAllRun) {
  constexpr int kThreads = 8;
  constexpr int kEach = 25;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        AllUserInfo user;
        user.user_id = std::to_string(t) + "-" + std::to_string(i);
        // Each thread saves 25 distinct users and reads each one back by user_id; the pk found
        // must equal the pk save gave.
        if (!store.save(user)) ++failures;
        auto found = store.findFirst<AllUserInfo>("WHERE user_id = ?", {*user.user_id});
        if (!found || found->pk != user.pk) ++failures;
        // Every fifth iteration also lists the whole table, mixing full reads with the writes.
        if (i % 5 == 0 && store.findAll<AllUserInfo>().empty()) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  auto all = store.findAll<AllUserInfo>();
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
  // 8 threads × 25 saves gives 200 rows with pks 1 to 200 in order, so no insert was lost or
  // numbered twice.
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].pk, static_cast<std::int64_t>(i + 1));
}

}  // namespace
}  // namespace model
