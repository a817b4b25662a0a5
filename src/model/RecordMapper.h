#pragma once
// Fills records from reply objects by matching each field's name against the keys.
//
// - a string is taken as it is;
// - a number becomes its decimal text: 1 -> "1", 1.5 -> "1.5", true -> "1", false -> "0";
//   integers keep every digit, other numbers take the shortest text that reads back
//   to the same double, in plain notation from 1e-7 up to 1e21 and as 1e+21 beyond;
// - null becomes "" as the reply cleaning would have made it;
// - an object or array value becomes its JSON text;
// - a key the record lacks is ignored and a field the object lacks stays none.
// An item that is not an object maps to no record.

#include <optional>
#include <vector>

#include "core/Json.h"
#include "model/FieldList.h"

namespace model {

// Sets `field` to the text of one reply value, as described above.
void assignReplyValue(Text& field, const platform::Json& value);

template <Record T>
void fillRecord(T& record, const platform::Json::object_t& object) {
  for (const auto& [key, value] : object) {
    for (const Field<T>& field : T::fields) {
      if (field.name == key) {
        assignReplyValue(record.*field.member, value);
        break;
      }
    }
  }
}

template <Record T>
std::optional<T> mapRecord(const platform::Json& item) {
  if (!item.is_object()) return std::nullopt;
  T record;
  fillRecord(record, item.get_ref<const platform::Json::object_t&>());
  return record;
}

// The records of every object item of `root`, in order; items that are not objects
// are skipped, and a root that is not an array gives none.
template <Record T>
std::vector<T> mapRecords(const platform::Json& root) {
  std::vector<T> records;
  if (!root.is_array()) return records;
  records.reserve(root.size());
  for (const platform::Json& item : root) {
    if (!item.is_object()) continue;
    fillRecord(records.emplace_back(), item.get_ref<const platform::Json::object_t&>());
  }
  return records;
}

}  // namespace model
