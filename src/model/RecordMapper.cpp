/*
 * Turns any JSON reply value into the optional text a record field holds, so every field is text
 * whatever the server sent. Integers go through to_chars. Doubles are written fixed between 1e-7
 * and 1e21 and scientific outside that range. Booleans become "1" or "0", null becomes present but
 * empty text, and objects, arrays and binary become their JSON dump. A discarded value leaves the
 * field as it was.
 */
#include "model/RecordMapper.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace model {
namespace {

template <class Integer>
void assignInteger(Text& field, Integer number) {
  // 24 characters fit any 64-bit integer: at most 20 digits plus a sign.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  field.emplace(buffer, result.ptr);
}

void assignDouble(Text& field, double number) {
  // -0 and 0 both read "0"; JSON cannot carry NaN or infinity.
  if (number == 0) {
    field.emplace("0");
    return;
  }
  double magnitude = std::fabs(number);
  bool plain = magnitude >= 1e-7 && magnitude < 1e21;
  char buffer[64];  // the longest plain form is under 30 characters
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number,
                              plain ? std::chars_format::fixed : std::chars_format::scientific);
  field.emplace(buffer, result.ptr);
}

}  // namespace

void assignReplyValue(Text& field, const platform::Json& value) {
  using Kind = platform::Json::value_t;
  switch (value.type()) {
    case Kind::string:
      field = value.get_ref<const std::string&>();
      return;
    case Kind::number_integer:
      assignInteger(field, value.get<std::int64_t>());
      return;
    case Kind::number_unsigned:
      assignInteger(field, value.get<std::uint64_t>());
      return;
    case Kind::number_float:
      assignDouble(field, value.get<double>());
      return;
    case Kind::boolean:
      field.emplace(value.get<bool>() ? "1" : "0");
      return;
    case Kind::null:
      field.emplace();
      return;
    case Kind::object:
    case Kind::array:
    case Kind::binary:
      field = value.dump();
      return;
    case Kind::discarded:
      return;
  }
}

}  // namespace model
