/*
 * Tests how Store lays out and maintains its SQLite file under a home folder, at
 * db/pondlet.sqlite. A class gets its table only on first use, with an INTEGER primary key pk
 * followed by the class's fields as TEXT columns in order. An older table gains its missing
 * columns without losing rows. A home that is a plain file makes every operation fail, and the
 * folder, the file and its journal files end up owner-only. columnsOf reads the schema through its
 * own sqlite::Database connection, independent of Store.
 */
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
  // A failed open or prepare gives an empty list, the same result as a table that does not exist.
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
  // Each test gets its own fresh home, so no two tests share a database file.
  platform::TemporaryDirectory home{"pondlet-model"};
};

TEST_F(StoreSchemaTest, AFreshInstallHasNoSavedSignInsAndMakesTheFileInAFolderOfItsOwn) {
  Store store(home.path());
  // Constructing the Store alone creates no file; the findAll below creates the db folder and the
  // file even though it finds nothing.
  EXPECT_FALSE(std::filesystem::exists(store.file()));
  EXPECT_TRUE(store.findAll<TRLogin>().empty());
  EXPECT_EQ(store.file(), home.path() / "db" / "pondlet.sqlite");
  EXPECT_TRUE(std::filesystem::is_regular_file(store.file()));
}

TEST_F(StoreSchemaTest, EachClassHasATableNamedAfterItWithPkThenItsFieldsInOrder) {
  Store store(home.path());
  // Each findAll on an empty store creates that class's table, which columnsOf then reads.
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
  // Saving a TRParser creates only its table; UseName is never touched, so it has no table and
  // columnsOf gives an empty list.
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
    // Made by hand with a different column order and an extra column, old, that the class does not
    // have.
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
  // The missing columns are appended after the existing ones in the class's field order, skipping
  // ID and user_id, which already exist; the unknown column old stays in place.
  EXPECT_EQ(columnsOf(store.file(), "AllUserInfo"),
            (std::vector<std::string>{"pk INTEGER pk", "ID TEXT", "user_id TEXT", "old TEXT", "name TEXT",
                                      "face_url TEXT", "user_face TEXT", "user_name TEXT"}));

  // update must also write into user_name, one of the columns just added.
  rows[0].user_name = "王";
  EXPECT_TRUE(store.update(rows[0]));
  EXPECT_EQ(store.findFirst<AllUserInfo>("WHERE user_id = ?", {"u1"})->user_name, "王");
}

TEST_F(StoreSchemaTest, AnUnwritableDocumentsFolderFailsEveryOperation) {
  // A regular file stands where the home folder should be, so no db folder can be made under it.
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
  // The failed save leaves pk at 0, the value an unsaved record has.
  EXPECT_EQ(login.pk, 0);
}

// The permission bits, as 0600 is written.
unsigned modeOf(const std::filesystem::path& path) {
  // Masks to the permission, set-id and sticky bits (07777), so the result compares directly with
  // octal literals such as 0600.
  return static_cast<unsigned>(std::filesystem::status(path).permissions() & std::filesystem::perms::mask);
}

// Appends to the file name itself: pondlet.sqlite plus "-wal" gives pondlet.sqlite-wal.
std::filesystem::path withSuffix(std::filesystem::path file, const char* suffix) { return file += suffix; }

TEST_F(StoreSchemaTest, TheFolderTheFileAndItsJournalsAreOwnerOnly) {
  Store store(home.path());
  TRLogin login;
  login.pass = "secret";
  ASSERT_TRUE(store.save(login));
  // 0700 and 0600 give the owner read and write (and search on the folder), and group and others
  // nothing.
  EXPECT_EQ(modeOf(home.path() / "db"), 0700u);
  EXPECT_EQ(modeOf(store.file()), 0600u);

  // A connection that keeps its journal, then one that writes ahead, show the modes of
  // the journal files, looked at while the connection is open.
  struct Case {
    const char* journalMode;
    std::vector<const char*> suffixes;
  };
  // Each pass opens a second connection, switches its journal mode and inserts, which makes SQLite
  // create that mode's journal files.
  for (const Case& c : {Case{"PERSIST", {"-journal"}}, Case{"WAL", {"-wal", "-shm"}}}) {
    auto db = Database::open(store.file());
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute(std::string("PRAGMA journal_mode=") + c.journalMode));
    ASSERT_TRUE(db->execute("INSERT INTO TRLogin(phone) VALUES('13800000000')"));
    // Checked while db is still open, because the WAL files may be removed once the last
    // connection closes.
    for (const char* suffix : c.suffixes) EXPECT_EQ(modeOf(withSuffix(store.file(), suffix)), 0600u) << suffix;
  }
  // One row saved through Store plus one insert per pass gives 3.
  EXPECT_EQ(store.findAll<TRLogin>().size(), 3u);
}

TEST_F(StoreSchemaTest, AFolderAndFilesLeftWiderAreNarrowedWhenTheStoreOpens) {
  std::filesystem::path folder = home.path() / "db";
  std::filesystem::path file = folder / "pondlet.sqlite";
  std::filesystem::create_directory(folder);
  {
    auto db = Database::open(file);
    ASSERT_TRUE(db && db->execute("PRAGMA journal_mode=WAL"));
    ASSERT_TRUE(db->execute("CREATE TABLE TRLogin(pk INTEGER primary key, phone TEXT, pass TEXT)"));
    ASSERT_TRUE(db->execute("INSERT INTO TRLogin(phone, pass) VALUES('13800000000', 'secret')"));
  }
  // Creates empty files under every journal name, so each one exists and can be narrowed.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) std::ofstream(withSuffix(file, suffix)).flush();
  // Widens the folder to 0755 and the file and journals to 0644 before the Store opens them.
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    std::filesystem::permissions(withSuffix(file, suffix), std::filesystem::perms(0644));
  }

  Store store(home.path());
  auto rows = store.findAll<TRLogin>();
  ASSERT_EQ(rows.size(), 1u) << "the rows are kept";
  EXPECT_EQ(rows[0].pass, "secret");
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(file), 0600u);
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    auto journal = withSuffix(file, suffix);
    // A journal file gone after the Store opened passes; one that remains must be 0600.
    EXPECT_TRUE(!std::filesystem::exists(journal) || modeOf(journal) == 0600u) << suffix;
  }
}

}  // namespace
}  // namespace model
