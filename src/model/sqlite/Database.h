#pragma once
// One open SQLite database file, closed when it goes. Use it from one thread at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "model/sqlite/Statement.h"

namespace model::sqlite {

class Database {
 public:
  // Opens the file, creating it (not its folder) when missing; none on failure.
  static std::optional<Database> open(const std::filesystem::path& file);

  // Prepares one statement; none (and a debug line) when SQLite refuses its text.
  std::optional<Statement> prepare(std::string_view sql);
  // Runs one statement that takes no values and returns no rows.
  bool execute(std::string_view sql);

  std::int64_t lastInsertRowId() const;
  // Rows changed by the latest insert, update or delete.
  std::int64_t changes() const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  explicit Database(sqlite3* db) : db_(db) {}

  std::unique_ptr<sqlite3, Closer> db_;
};

// BEGIN on creation; ROLLBACK when it goes without a successful commit().
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool began() const { return state_ == State::open; }
  bool commit();

 private:
  enum class State { failed, open, committed };
  Database& db_;
  State state_;
};

}  // namespace model::sqlite
