#pragma once
// One prepared SQLite statement, finalized when it goes. Values go in only as bound
// parameters (1-based).

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace model::sqlite {

class Statement {
 public:
  enum class Step { row, done, error };

  Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

  // Binds a copy of `text`, so the caller's string may go at once.
  bool bind(int index, std::string_view text);
  bool bind(int index, std::int64_t number);
  // Binds `texts` to parameters 1, 2, ... in order without copying them: they must
  // stay alive for every run until they are bound over. Saves a copy per value when
  // inserting many rows.
  bool bindAllBorrowed(std::span<const std::string_view> texts);

  Step step();
  // Steps a statement that returns no rows; true when it ran to its end.
  bool run();
  // Makes the statement ready to run again. The values bound stay bound: a statement
  // run row by row binds each row's values over the last.
  void reset();

  int columnCount() const;
  std::int64_t columnInt64(int column) const;
  // A column's value as text; "" for NULL. Valid until the next step or reset.
  std::string_view columnText(int column) const;

  // The statement's SQL, for error messages (it holds no values).
  std::string_view sql() const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  bool bindText(int index, std::string_view text, bool copy);
  void logFailure(std::string_view what) const;

  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace model::sqlite
