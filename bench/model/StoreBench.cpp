// Saving 1,000 chat users through the store against the plainest SQLite loop that
// does the same work: one prepared insert, bound six times a row, in one transaction.
// The store works on its own thread, so both are timed by the wall clock.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/AllUserInfo.h"
#include "model/Store.h"

namespace {

constexpr int kRows = 1000;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pondlet-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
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

void StoreSaveMany(benchmark::State& state) {
  TempFolder home;
  model::Store store(home.path());
  auto rows = users();
  for (auto _ : state) {
    state.PauseTiming();
    store.clear<AllUserInfo>();
    state.ResumeTiming();
    if (!store.saveMany(rows)) state.SkipWithError("saveMany failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(StoreSaveMany)->Unit(benchmark::kMillisecond)->UseRealTime();

void RawPreparedInsertLoop(benchmark::State& state) {
  TempFolder home;
  std::filesystem::path file = home.path() / "raw.sqlite";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE AllUserInfo(pk INTEGER primary key, ID TEXT, name TEXT, face_url TEXT, "
               "user_face TEXT, user_id TEXT, user_name TEXT)",
               nullptr, nullptr, nullptr);
  auto rows = users();
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3_exec(db, "DELETE FROM AllUserInfo", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO AllUserInfo(ID, name, face_url, user_face, user_id, user_name) "
                       "VALUES(?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    for (const AllUserInfo& row : rows) {
      const model::Text* fields[] = {&row.ID, &row.name, &row.face_url, &row.user_face, &row.user_id, &row.user_name};
      for (int c = 0; c < 6; ++c) {
        const std::string& text = **fields[c];
        sqlite3_bind_text(insert, c + 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(RawPreparedInsertLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
