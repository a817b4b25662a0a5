#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/TemporaryDirectory.h"
#include "model/AllUserInfo.h"
#include "model/Store.h"
#include "model/TRClass.h"
#include "model/TRLogin.h"
#include "model/TRParser.h"
#include "model/UseName.h"
#include "model/sqlite/Database.h"

namespace model {
namespace {

using sqlite::Database;

// "name TYPE" for each column of `table`, with " pk" after the primary key.
std::vector<std::string> columnsOf(const std::filesystem::path& file, std::string_view table) {
  auto db = Database::open(file);
  if (!db) return {};
  auto statement = db->prepare("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
  if (!statement || !statement->bind(1, table)) return {};
  std::vector<std::string> columns;
  while (statement->step() == sqlite::Statement::Step::row) {
    std::string column = std::string(statement->columnText(0)) + " " + std::string(statement->columnText(1));
    if (statement->columnInt64(2) != 0) column += " pk";
    columns.push_back(column);
  }
  return columns;
}

class StoreSchemaTest : public ::testing::Test {
 protected:
  platform::TemporaryDirectory home{"pondlet-model"};
};

TEST_F(StoreSchemaTest, AFreshInstallHasNoSavedSignInsAndMakesTheFileInAFolderOfItsOwn) {
  Store store(home.path());
  EXPECT_FALSE(std::filesystem::exists(store.file()));
  EXPECT_TRUE(store.findAll<TRLogin>().empty());
  EXPECT_EQ(store.file(), home.path() / "db" / "pondlet.sqlite");
  EXPECT_TRUE(std::filesystem::is_regular_file(store.file()));
}

TEST_F(StoreSchemaTest, EachClassHasATableNamedAfterItWithPkThenItsFieldsInOrder) {
  Store store(home.path());
  EXPECT_TRUE(store.findAll<TRLogin>().empty());
  EXPECT_TRUE(store.findAll<AllUserInfo>().empty());
  EXPECT_TRUE(store.findAll<TRClass>().empty());
  EXPECT_TRUE(store.findAll<TRParser>().empty());
  EXPECT_TRUE(store.findAll<UseName>().empty());

  using Columns = std::vector<std::string>;
  EXPECT_EQ(columnsOf(store.file(), "TRLogin"),
            (Columns{"pk INTEGER pk", "phone TEXT", "pass TEXT", "dict TEXT", "roleType TEXT"}));
  EXPECT_EQ(columnsOf(store.file(), "AllUserInfo"),
            (Columns{"pk INTEGER pk", "ID TEXT", "name TEXT", "face_url TEXT", "user_face TEXT", "user_id TEXT",
                     "user_name TEXT"}));
  EXPECT_EQ(columnsOf(store.file(), "TRClass"),
            (Columns{"pk INTEGER pk", "class_id TEXT", "class_name TEXT", "kindergarten_id TEXT"}));
  EXPECT_EQ(columnsOf(store.file(), "TRParser"), (Columns{"pk INTEGER pk", "advert_image TEXT"}));
  EXPECT_EQ(columnsOf(store.file(), "UseName"),
            (Columns{"pk INTEGER pk", "useName TEXT", "password TEXT", "dict TEXT"}));
}

TEST_F(StoreSchemaTest, OnlyTheClassesUsedGetATable) {
  Store store(home.path());
  TRParser banner;
  banner.advert_image = "http://host/a.png";
  ASSERT_TRUE(store.save(banner));
  EXPECT_FALSE(columnsOf(store.file(), "TRParser").empty());
  EXPECT_TRUE(columnsOf(store.file(), "UseName").empty());
}

TEST_F(StoreSchemaTest, AnOlderTableGainsTheMissingColumnsAndKeepsItsRows) {
  {
    Store first(home.path());
    ASSERT_TRUE(first.clear<TRParser>());  // makes the folder and the file
  }
  {
    auto db = Database::open(home.path() / "db" / "pondlet.sqlite");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute("CREATE TABLE AllUserInfo(pk INTEGER primary key, ID TEXT, user_id TEXT, old TEXT)"));
    ASSERT_TRUE(db->execute("INSERT INTO AllUserInfo(ID, user_id, old) VALUES('p1', 'u1', 'kept')"));
  }

  Store store(home.path());
  auto rows = store.findAll<AllUserInfo>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].pk, 1);
  EXPECT_EQ(rows[0].ID, "p1");
  EXPECT_EQ(rows[0].user_id, "u1");
  EXPECT_EQ(rows[0].name, "");  // the new column reads empty
  EXPECT_EQ(rows[0].user_name, "");
  EXPECT_EQ(columnsOf(store.file(), "AllUserInfo"),
            (std::vector<std::string>{"pk INTEGER pk", "ID TEXT", "user_id TEXT", "old TEXT", "name TEXT",
                                      "face_url TEXT", "user_face TEXT", "user_name TEXT"}));

  rows[0].user_name = "王";
  EXPECT_TRUE(store.update(rows[0]));
  EXPECT_EQ(store.findFirst<AllUserInfo>("WHERE user_id = ?", {"u1"})->user_name, "王");
}

TEST_F(StoreSchemaTest, AnUnwritableDocumentsFolderFailsEveryOperation) {
  std::filesystem::path blocked = home.path() / "file";
  { std::ofstream(blocked) << "not a folder"; }
  Store store(blocked);
  TRLogin login;
  std::vector<TRLogin> logins(2);
  EXPECT_FALSE(store.save(login));
  EXPECT_FALSE(store.saveMany(logins));
  EXPECT_FALSE(store.replaceAll(logins));
  EXPECT_FALSE(store.clear<TRLogin>());
  EXPECT_TRUE(store.findAll<TRLogin>().empty());
  EXPECT_FALSE(store.findFirst<TRLogin>("WHERE phone = ?", {"1"}));
  EXPECT_EQ(login.pk, 0);
}

}  // namespace
}  // namespace model
