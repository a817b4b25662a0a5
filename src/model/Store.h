#pragma once
// The local store: one SQLite file, <documents>/db/pondlet.sqlite, with one table per
// stored record class, named after the class: "pk INTEGER primary key" and then one
// TEXT column per field, in declaration order. A class's table is created, and the
// columns it lacks are added (never dropped), the first time the class is used.
//
// A none field is stored as '' and so reads back as "". Values always go in as bound
// parameters: a condition is SQL text with "?" placeholders, e.g.
//   store.findFirst<AllUserInfo>("WHERE user_id = ?", {userId});
//
// Every operation runs on the store's own serial queue, one statement (or one
// transaction) at a time, and blocks its caller until done: callable from any thread.
// Each reports success; a failing statement (no file, a bad condition) gives false or
// no rows, and a failed list operation leaves the table as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/TaskQueues.h"
#include "model/FieldList.h"
#include "model/TableLayout.h"

namespace model {

class Store {
 public:
  // The database file is made, with its folder, on the first operation; both are
  // owner-only (0600 and 0700, narrowed when found wider), as are SQLite's journal files.
  explicit Store(const std::filesystem::path& documentsFolder);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // Every row, in pk order (the order the rows were saved).
  template <StoredRecord T>
  std::vector<T> findAll();

  // The first row that `condition` (e.g. "WHERE phone = ?") selects, with `values`
  // bound to its placeholders in order.
  template <StoredRecord T>
  std::optional<T> findFirst(std::string_view condition, const std::vector<std::string>& values = {});

  // Inserts the record as a new row and gives it the row's pk.
  template <StoredRecord T>
  bool save(T& record);

  // Writes every field to the row of the record's pk; false when no such row exists.
  template <StoredRecord T>
  bool update(const T& record);

  // Inserts the records in order, in one transaction, and gives each its pk.
  template <StoredRecord T>
  bool saveMany(std::vector<T>& records);

  // Deletes the rows of the records, in one transaction; records never saved (pk 0)
  // delete nothing.
  template <StoredRecord T>
  bool deleteMany(const std::vector<T>& records);

  template <StoredRecord T>
  bool clear();

  // Empties the table and saves the records in order, in one transaction: the rows
  // get pk 1, 2, ... and the records take them.
  template <StoredRecord T>
  bool replaceAll(std::vector<T>& records);

 private:
  using RowReader = std::function<void(std::int64_t pk, std::span<const std::string_view> values)>;

  template <StoredRecord T>
  static TableLayout layout() {
    return {T::tableName, fieldNames<T>};
  }
  template <StoredRecord T>
  static void appendValues(const T& record, std::vector<std::string_view>& values);
  template <StoredRecord T>
  static T recordFrom(std::int64_t pk, std::span<const std::string_view> values);
  template <StoredRecord T>
  bool insertRecords(std::vector<T>& records, bool clearFirst);

  // Run on the queue. `values` holds pks.size() rows of table.columns.size() texts.
  bool select(const TableLayout& table, std::string_view condition, const std::vector<std::string>& values,
              bool firstOnly, const RowReader& read);
  bool insert(const TableLayout& table, std::span<const std::string_view> values, bool clearFirst,
              std::span<std::int64_t> pks);
  bool updateRow(const TableLayout& table, std::int64_t pk, std::span<const std::string_view> values);
  bool deleteRows(const TableLayout& table, std::span<const std::int64_t> pks);
  bool clearTable(const TableLayout& table);

  class Connection;
  std::filesystem::path file_;
  std::unique_ptr<Connection> connection_;  // used only by a job of queue_
  platform::SerialQueue queue_;             // last: its thread ends before the connection goes
};

template <StoredRecord T>
void Store::appendValues(const T& record, std::vector<std::string_view>& values) {
  for (const Field<T>& field : T::fields) {
    const Text& value = record.*field.member;
    values.push_back(value ? std::string_view(*value) : std::string_view());
  }
}

template <StoredRecord T>
T Store::recordFrom(std::int64_t pk, std::span<const std::string_view> values) {
  T record;
  record.pk = pk;
  for (std::size_t i = 0; i < T::fields.size(); ++i) (record.*T::fields[i].member).emplace(values[i]);
  return record;
}

template <StoredRecord T>
std::vector<T> Store::findAll() {
  std::vector<T> records;
  bool ok = select(layout<T>(), "ORDER BY pk", {}, false, [&](std::int64_t pk, std::span<const std::string_view> values) {
    records.push_back(recordFrom<T>(pk, values));
  });
  if (!ok) records.clear();
  return records;
}

template <StoredRecord T>
std::optional<T> Store::findFirst(std::string_view condition, const std::vector<std::string>& values) {
  std::optional<T> record;
  bool ok = select(layout<T>(), condition, values, true, [&](std::int64_t pk, std::span<const std::string_view> row) {
    record = recordFrom<T>(pk, row);
  });
  if (!ok) record.reset();
  return record;
}

template <StoredRecord T>
bool Store::save(T& record) {
  std::vector<std::string_view> values;
  values.reserve(T::fields.size());
  appendValues(record, values);
  std::int64_t pk = 0;
  if (!insert(layout<T>(), values, false, std::span(&pk, 1))) return false;
  record.pk = pk;
  return true;
}

template <StoredRecord T>
bool Store::update(const T& record) {
  std::vector<std::string_view> values;
  values.reserve(T::fields.size());
  appendValues(record, values);
  return updateRow(layout<T>(), record.pk, values);
}

template <StoredRecord T>
bool Store::insertRecords(std::vector<T>& records, bool clearFirst) {
  std::vector<std::string_view> values;
  values.reserve(records.size() * T::fields.size());
  for (const T& record : records) appendValues(record, values);
  std::vector<std::int64_t> pks(records.size());
  if (!insert(layout<T>(), values, clearFirst, pks)) return false;
  for (std::size_t i = 0; i < records.size(); ++i) records[i].pk = pks[i];
  return true;
}

template <StoredRecord T>
bool Store::saveMany(std::vector<T>& records) {
  return insertRecords(records, false);
}

template <StoredRecord T>
bool Store::replaceAll(std::vector<T>& records) {
  return insertRecords(records, true);
}

template <StoredRecord T>
bool Store::deleteMany(const std::vector<T>& records) {
  std::vector<std::int64_t> pks;
  pks.reserve(records.size());
  for (const T& record : records) {
    if (record.pk != 0) pks.push_back(record.pk);
  }
  return deleteRows(layout<T>(), pks);
}

template <StoredRecord T>
bool Store::clear() {
  return clearTable(layout<T>());
}

}  // namespace model
