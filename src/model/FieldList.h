#pragma once
// Every record names its fields once, as a list of (server key, member) pairs:
//
//   static constexpr auto fields = model::fieldList<TRClass>({
//       {"class_id", &TRClass::class_id}, ...});
//
// The reply mapper fills records through that list and the store derives its table
// columns, in the same order, from it. Stored records add `tableName` and a `pk`.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace model {

using Text = std::optional<std::string>;

template <class T>
struct Field {
  std::string_view name;
  Text T::*member;
};

// Sizes the array from the braces: a size written by hand could leave entries with no member.
template <class T, std::size_t N>
constexpr std::array<Field<T>, N> fieldList(Field<T> (&&list)[N]) {
  return std::to_array(std::move(list));
}

template <class T>
concept Record = std::is_default_constructible_v<T> && requires {
  { T::fields.size() } -> std::convertible_to<std::size_t>;
  { T::fields[0] } -> std::convertible_to<Field<T>>;
};

template <class T>
concept StoredRecord = Record<T> && requires {
  { T::tableName } -> std::convertible_to<std::string_view>;
  requires std::same_as<decltype(T::pk), std::int64_t>;
};

// The field names in declaration order: the store's column names.
template <Record T>
inline constexpr auto fieldNames = [] {
  std::array<std::string_view, T::fields.size()> names{};
  std::transform(T::fields.begin(), T::fields.end(), names.begin(), [](const Field<T>& f) { return f.name; });
  return names;
}();

}  // namespace model
