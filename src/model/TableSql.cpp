/*
 * Builds the store's SQL text by string concatenation, quoting every table and column name through
 * identifier and leaving every value as a ? placeholder. columnList and placeholders give the
 * matching comma-joined halves that insert pairs up.
 */
#include "model/TableSql.h"

namespace model::sql {
namespace {

std::string columnList(const TableLayout& table) {
  std::string list;
  for (std::string_view column : table.columns) {
    if (!list.empty()) list += ',';
    list += identifier(column);
  }
  return list;
}

std::string placeholders(std::size_t count) {
  std::string list;
  // placeholders(3) gives "?,?,?"; a count of 0 gives an empty string.
  for (std::size_t i = 0; i < count; ++i) list += i == 0 ? "?" : ",?";
  return list;
}

}  // namespace

std::string identifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    // An embedded quote is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string createTable(const TableLayout& table) {
  // For TRClass: CREATE TABLE IF NOT EXISTS "TRClass"(pk INTEGER primary key,"class_id"
  // TEXT,"class_name" TEXT,"kindergarten_id" TEXT).
  std::string text = "CREATE TABLE IF NOT EXISTS " + identifier(table.name) + "(pk INTEGER primary key";
  for (std::string_view column : table.columns) {
    text += ',';
    text += identifier(column);
    text += " TEXT";
  }
  text += ')';
  return text;
}

std::string addColumn(const TableLayout& table, std::string_view column) {
  return "ALTER TABLE " + identifier(table.name) + " ADD COLUMN " + identifier(column) + " TEXT";
}

std::string_view existingColumns() { return "SELECT name FROM pragma_table_info(?)"; }

std::string select(const TableLayout& table, std::string_view condition) {
  std::string text = "SELECT pk," + columnList(table) + " FROM " + identifier(table.name);
  // An empty condition leaves the text ending at the table name, with no trailing space.
  if (!condition.empty()) {
    text += ' ';
    text += condition;
  }
  return text;
}

std::string insert(const TableLayout& table) {
  return "INSERT INTO " + identifier(table.name) + "(" + columnList(table) + ") VALUES(" +
         placeholders(table.columns.size()) + ")";
}

std::string update(const TableLayout& table) {
  std::string text = "UPDATE " + identifier(table.name) + " SET ";
  bool first = true;
  for (std::string_view column : table.columns) {
    if (!first) text += ',';
    first = false;
    text += identifier(column);
    text += "=?";
  }
  // Parameters run 1 to n for the columns and n + 1 for the pk.
  text += " WHERE pk=?";
  return text;
}

std::string deleteRow(const TableLayout& table) { return "DELETE FROM " + identifier(table.name) + " WHERE pk=?"; }

std::string deleteAll(const TableLayout& table) { return "DELETE FROM " + identifier(table.name); }

}  // namespace model::sql
