/*
 * Wraps one prepared SQLite statement: binding text or integers to 1-based parameters, stepping it
 * into row, done or error, and reading the columns of the current row. Every failure writes a
 * debug line with the statement's SQL.
 */
#include "model/sqlite/Statement.h"

#include <sqlite3.h>

#include <string>

#include "core/DebugLog.h"

namespace model::sqlite {

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

bool Statement::bindText(int index, std::string_view text, bool copy) {
  // A non-null pointer even for "", so an empty value binds as '' and not as NULL.
  const char* data = text.data() != nullptr ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the text; SQLITE_STATIC borrows it, so the caller's buffer
  // must stay alive while the statement uses it.
  int rc = sqlite3_bind_text64(statement_.get(), index, data, text.size(), copy ? SQLITE_TRANSIENT : SQLITE_STATIC,
                               SQLITE_UTF8);
  if (rc != SQLITE_OK) logFailure("bind");
  return rc == SQLITE_OK;
}

bool Statement::bind(int index, std::string_view text) { return bindText(index, text, true); }

bool Statement::bind(int index, std::int64_t number) {
  int rc = sqlite3_bind_int64(statement_.get(), index, number);
  if (rc != SQLITE_OK) logFailure("bind");
  return rc == SQLITE_OK;
}

// Binds texts[0] to parameter 1 and so on, stopping at the first failure.
bool Statement::bindAllBorrowed(std::span<const std::string_view> texts) {
  int index = 1;
  for (std::string_view text : texts) {
    if (!bindText(index++, text, false)) return false;
  }
  return true;
}

Statement::Step Statement::step() {
  switch (sqlite3_step(statement_.get())) {
    case SQLITE_ROW:
      return Step::row;
    case SQLITE_DONE:
      return Step::done;
    default:
      logFailure("step");
      return Step::error;
  }
}

bool Statement::run() {
  Step result = step();
  while (result == Step::row) result = step();
  return result == Step::done;
}

void Statement::reset() {
  // sqlite3_reset keeps the bindings, so the next run reuses any parameter that is not bound
  // again.
  sqlite3_reset(statement_.get());
}

int Statement::columnCount() const { return sqlite3_column_count(statement_.get()); }

std::int64_t Statement::columnInt64(int column) const { return sqlite3_column_int64(statement_.get(), column); }

std::string_view Statement::columnText(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_.get(), column);
  // SQL NULL yields an empty view; the view lasts only until the next step or reset.
  if (text == nullptr) return {};
  auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column));
  return {reinterpret_cast<const char*>(text), size};
}

std::string_view Statement::sql() const { return sqlite3_sql(statement_.get()); }

void Statement::logFailure(std::string_view what) const {
  platform::debugLog("store: " + std::string(what) + " failed: " + sqlite3_errmsg(db_) + " in: " + std::string(sql()));
}

}  // namespace model::sqlite
