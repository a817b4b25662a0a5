#pragma once
// A class of the kindergarten (rows of "Class_getClassList.do"); also a stored record
// with a table of its own.

#include <cstdint>
#include <string_view>

#include "model/FieldList.h"

struct TRClass {
  model::Text class_id;
  model::Text class_name;
  model::Text kindergarten_id;
  std::int64_t pk = 0;

  static constexpr std::string_view tableName = "TRClass";
  static constexpr auto fields = model::fieldList<TRClass>({
      {"class_id", &TRClass::class_id},
      {"class_name", &TRClass::class_name},
      {"kindergarten_id", &TRClass::kindergarten_id},
  });
};
