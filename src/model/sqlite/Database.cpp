/*
 * Wraps the SQLite connection: open configures it, prepare and execute turn SQL text into
 * Statements and log refusals, and Transaction brackets work with BEGIN and then COMMIT or
 * ROLLBACK on the same connection.
 */
#include "model/sqlite/Database.h"

#include <sqlite3.h>

#include <string>

#include "core/DebugLog.h"

namespace model::sqlite {

void Database::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

std::optional<Database> Database::open(const std::filesystem::path& file) {
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Wrapping the handle before the check lets the Closer release a handle that SQLite hands back
  // even on failure.
  Database db(handle);  // owns the handle even when opening failed
  if (rc != SQLITE_OK) {
    platform::debugLog("store: cannot open " + file.string() + ": " + sqlite3_errstr(rc));
    return std::nullopt;
  }
  // Extended codes make the logged error texts more specific.
  sqlite3_extended_result_codes(handle, 1);
  // Another connection to the same file (tests, tools) waits instead of failing at once.
  sqlite3_busy_timeout(handle, 5000);
  return db;
}

std::optional<Statement> Database::prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  // A null statement with SQLITE_OK comes from text that holds no statement, such as empty or
  // comment-only SQL; both cases count as failure.
  if (rc != SQLITE_OK || statement == nullptr) {
    sqlite3_finalize(statement);
    platform::debugLog("store: prepare failed: " + std::string(sqlite3_errmsg(db_.get())) + " in: " + std::string(sql));
    return std::nullopt;
  }
  return Statement(db_.get(), statement);
}

bool Database::execute(std::string_view sql) {
  auto statement = prepare(sql);
  return statement && statement->run();
}

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_.get()); }

std::int64_t Database::changes() const { return sqlite3_changes64(db_.get()); }

// A failed BEGIN leaves the state failed, so began() is false and the destructor sends no
// ROLLBACK.
Transaction::Transaction(Database& db) : db_(db), state_(db.execute("BEGIN") ? State::open : State::failed) {}

Transaction::~Transaction() {
  if (state_ == State::open) db_.execute("ROLLBACK");
}

bool Transaction::commit() {
  if (state_ != State::open) return false;
  if (!db_.execute("COMMIT")) return false;  // still open: the destructor rolls it back
  state_ = State::committed;
  return true;
}

}  // namespace model::sqlite
