#pragma once
// The SQL text of the store's statements for one table. Table and column names come
// from the record classes, never from users; every value is a bound parameter.

#include <string>
#include <string_view>

#include "model/TableLayout.h"

namespace model::sql {

// `name` as a quoted SQL identifier.
std::string identifier(std::string_view name);

std::string createTable(const TableLayout& table);
std::string addColumn(const TableLayout& table, std::string_view column);
// Column names of a table, case as stored; takes the table name as parameter 1.
std::string_view existingColumns();

// SELECT pk and every column, followed by the caller's condition text.
std::string select(const TableLayout& table, std::string_view condition);
std::string insert(const TableLayout& table);
// Parameters: the columns in order, then the pk.
std::string update(const TableLayout& table);
// Parameter: the pk.
std::string deleteRow(const TableLayout& table);
std::string deleteAll(const TableLayout& table);

}  // namespace model::sql
