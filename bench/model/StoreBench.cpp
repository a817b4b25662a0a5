// Saving 1,000 chat users through the store against the plainest SQLite loop that does
// the same work: one prepared insert, bound six times a row, in one transaction. Both
// run on a disk folder and on a RAM-backed one (/dev/shm), where the commit's flush no
// longer hides the store's own cost. The store's statements run as jobs of its serial
// queue, on the caller's thread when the queue is free or on the queue's own thread
// when not, so both sides are timed by the wall clock. Goal: save-many at most 1.1
// times the raw loop on the RAM-backed database.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/AllUserInfo.h"
#include "model/Store.h"
#include "support/SideBySide.h"

namespace {

constexpr int kRows = 1000;

class TempFolder {
 public:
  explicit TempFolder(const std::filesystem::path& under) {
    std::string pattern = (under / "pondlet-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    run("CREATE TABLE AllUserInfo(pk INTEGER primary key, ID TEXT, name TEXT, face_url TEXT, "
        "user_face TEXT, user_id TEXT, user_name TEXT)");
  }
  ~RawDatabase() { sqlite3_close(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void run(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

  bool insertAll(const std::vector<AllUserInfo>& rows) {
    run("BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db_,
                       "INSERT INTO AllUserInfo(ID, name, face_url, user_face, user_id, user_name) "
                       "VALUES(?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    bool ok = true;
    for (const AllUserInfo& row : rows) {
      const model::Text* fields[] = {&row.ID, &row.name, &row.face_url, &row.user_face, &row.user_id, &row.user_name};
      for (int c = 0; c < 6; ++c) {
        const std::string& text = **fields[c];
        sqlite3_bind_text(insert, c + 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
      ok = sqlite3_step(insert) == SQLITE_DONE && ok;
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    run("COMMIT");
    return ok;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::vector<AllUserInfo> users() {
  std::vector<AllUserInfo> rows(kRows);
  for (int i = 0; i < kRows; ++i) {
    std::string n = std::to_string(i);
    rows[i].ID = "p" + n;
    rows[i].name = "家长" + n;
    rows[i].face_url = "/upload/face/parent_" + n + ".jpg";
    rows[i].user_face = "/upload/face/teacher_" + n + ".jpg";
    rows[i].user_id = "10000" + n;
    rows[i].user_name = "老师" + n;
  }
  return rows;
}

void compareOn(const std::filesystem::path& under, const std::string& where, const std::string& goal) {
  TempFolder storeHome(under);
  TempFolder rawHome(under);
  model::Store store(storeHome.path());
  RawDatabase raw(rawHome.path() / "raw.sqlite");
  auto rows = users();
  bool failed = false;
  const bench::Side saveMany{"save-many", [&] { failed = !store.saveMany(rows) || failed; },
                             [&] { store.clear<AllUserInfo>(); }};
  const bench::Side loop{"raw loop", [&] { failed = !raw.insertAll(rows) || failed; },
                         [&] { raw.run("DELETE FROM AllUserInfo"); }};
  bench::print("store save-many / raw prepared-insert loop, 1,000 rows, " + where, bench::compare(saveMany, loop),
               goal);
  if (failed) std::printf("a save failed\n");
}

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  compareOn("/dev/shm", "RAM-backed (/dev/shm)", "<= 1.1");
  compareOn(std::filesystem::temp_directory_path(), "disk (" + std::filesystem::temp_directory_path().string() + ")",
            "");
  std::printf("%s\n", bench::machineLoad().c_str());
}
