/*
 * Runs the store's operations against the SQLite file, each as a lambda passed to queue_.sync. The
 * lambda asks the one Connection for a database with the table ready, builds the statement text
 * with the sql helpers and steps it through Statement. Connection opens the file lazily and
 * prepares each table once per run; a failure caches nothing, so the next operation tries again.
 * Multi-row writes run in a Transaction, which rolls back on any early return.
 */
#include "model/Store.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "core/DebugLog.h"
#include "core/PrivateFiles.h"
#include "model/TableSql.h"
#include "model/sqlite/Database.h"

namespace model {

using sqlite::Database;
using sqlite::Statement;
using sqlite::Transaction;

namespace {

// SQLite compares column names without regard to ASCII case.
std::string foldCase(std::string_view name) {
  // Example: "Phone" folds to "phone"; the lambda takes unsigned char because std::tolower of a
  // negative char value is undefined.
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

// Creates the table when missing and adds the columns it lacks, in one transaction.
bool prepareTable(Database& db, const TableLayout& table) {
  // Every early return below rolls back through the transaction's destructor, which also undoes a
  // table created here.
  Transaction transaction(db);
  if (!transaction.began() || !db.execute(sql::createTable(table))) return false;
  auto existing = db.prepare(sql::existingColumns());
  if (!existing || !existing->bind(1, table.name)) return false;
  std::set<std::string> columns;
  Statement::Step step;
  while ((step = existing->step()) == Statement::Step::row) columns.insert(foldCase(existing->columnText(0)));
  // A step error may leave the set short of columns, so preparation fails instead of adding
  // columns from it.
  if (step == Statement::Step::error) return false;
  for (std::string_view column : table.columns) {
    if (!columns.contains(foldCase(column)) && !db.execute(sql::addColumn(table, column))) return false;
  }
  return transaction.commit();
}

}  // namespace

// The open database and the tables made ready in this run; used only on the queue.
class Store::Connection {
 public:
  explicit Connection(std::filesystem::path file) : file_(std::move(file)) {}

  // The database with `table` ready, or null; opening is tried again on the next use.
  Database* forTable(const TableLayout& table) {
    if (!db_) open();
    if (!db_) return nullptr;
    if (readyTables_.contains(table.name)) return &*db_;
    if (!prepareTable(*db_, table)) return nullptr;
    // The name is recorded only after prepareTable succeeds, so a failed preparation is tried
    // again on the next use.
    readyTables_.emplace(table.name);
    return &*db_;
  }

 private:
  // The folder and the file are owner-only: the store keeps a password and a session
  // in clear. SQLite gives its journal files the database file's mode; ones an older
  // build left wider are narrowed too.
  void open() {
    // An error from either step returns with db_ still empty, so the next operation tries again; a
    // journal file that cannot be narrowed is only logged.
    std::error_code error = platform::makePrivateFolder(file_.parent_path());
    if (!error) error = platform::makePrivateFile(file_);
    if (error) {
      platform::debugLog("store: cannot make " + file_.string() + " private: " + error.message());
      return;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      std::filesystem::path journal = file_;
      journal += suffix;
      if (auto failed = platform::narrowToOwner(journal)) {
        platform::debugLog("store: cannot narrow " + journal.string() + ": " + failed.message());
      }
    }
    db_ = Database::open(file_);
  }

  std::filesystem::path file_;
  std::optional<Database> db_;
  std::set<std::string, std::less<>> readyTables_;
};

// Only the path is built here, e.g. "/docs" gives "/docs/db/pondlet.sqlite"; nothing is opened
// until an operation runs.
Store::Store(const std::filesystem::path& documentsFolder)
    : file_(documentsFolder / "db" / "pondlet.sqlite"), connection_(std::make_unique<Connection>(file_)) {}

Store::~Store() = default;

bool Store::select(const TableLayout& table, std::string_view condition, const std::vector<std::string>& values,
                   bool firstOnly, const RowReader& read) {
  return queue_.sync([&] {
    Database* db = connection_->forTable(table);
    if (!db) return false;
    auto statement = db->prepare(sql::select(table, condition));
    if (!statement) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (!statement->bind(static_cast<int>(i + 1), std::string_view(values[i]))) return false;
    }
    // Result column 0 is pk, so field i comes from column i + 1; these views last only until the
    // next step, so read must copy them.
    std::vector<std::string_view> row(table.columns.size());
    Statement::Step step;
    while ((step = statement->step()) == Statement::Step::row) {
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = statement->columnText(static_cast<int>(i + 1));
      read(statement->columnInt64(0), row);
      if (firstOnly) return true;
    }
    // No rows and no error give true, so findFirst yields none and findAll an empty vector.
    return step == Statement::Step::done;
  });
}

bool Store::insert(const TableLayout& table, std::span<const std::string_view> values, bool clearFirst,
                   std::span<std::int64_t> pks) {
  return queue_.sync([&] {
    Database* db = connection_->forTable(table);
    if (!db) return false;
    std::optional<Transaction> transaction;
    // A lone save needs no explicit transaction; clearing or several rows share one, so a failure
    // undoes all of it.
    if (clearFirst || pks.size() != 1) {
      transaction.emplace(*db);
      if (!transaction->began()) return false;
    }
    if (clearFirst && !db->execute(sql::deleteAll(table))) return false;
    if (!pks.empty()) {
      auto statement = db->prepare(sql::insert(table));
      if (!statement) return false;
      // Row i's values start at i * width: with 3 columns, row 2 binds values[6] to values[8],
      // without copying, so they must outlive run().
      const std::size_t width = table.columns.size();
      for (std::size_t i = 0; i < pks.size(); ++i) {
        if (!statement->bindAllBorrowed(values.subspan(i * width, width)) || !statement->run()) return false;
        pks[i] = db->lastInsertRowId();
        statement->reset();
      }
    }
    return !transaction || transaction->commit();
  });
}

bool Store::updateRow(const TableLayout& table, std::int64_t pk, std::span<const std::string_view> values) {
  return queue_.sync([&] {
    Database* db = connection_->forTable(table);
    if (!db) return false;
    auto statement = db->prepare(sql::update(table));
    if (!statement || !statement->bindAllBorrowed(values)) return false;
    // The pk follows the columns as the last parameter, so 3 columns put it at 4. Zero changes
    // means no row had that pk.
    if (!statement->bind(static_cast<int>(values.size() + 1), pk) || !statement->run()) return false;
    return db->changes() == 1;
  });
}

bool Store::deleteRows(const TableLayout& table, std::span<const std::int64_t> pks) {
  return queue_.sync([&] {
    Database* db = connection_->forTable(table);
    if (!db) return false;
    // An empty list succeeds without a transaction, though the table is still prepared above.
    if (pks.empty()) return true;
    Transaction transaction(*db);
    if (!transaction.began()) return false;
    auto statement = db->prepare(sql::deleteRow(table));
    if (!statement) return false;
    for (std::int64_t pk : pks) {
      if (!statement->bind(1, pk) || !statement->run()) return false;
      statement->reset();
    }
    return transaction.commit();
  });
}

bool Store::clearTable(const TableLayout& table) {
  return queue_.sync([&] {
    Database* db = connection_->forTable(table);
    return db && db->execute(sql::deleteAll(table));
  });
}

}  // namespace model
