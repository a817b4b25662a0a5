#pragma once
// A remembered account of the account drop-down, kept in the local store.

#include <cstdint>
#include <string_view>

#include "model/FieldList.h"

struct UseName {
  model::Text useName;
  model::Text password;  // in clear text
  model::Text dict;      // free data of the account, as JSON text
  std::int64_t pk = 0;

  static constexpr std::string_view tableName = "UseName";
  static constexpr auto fields = model::fieldList<UseName>({
      {"useName", &UseName::useName},
      {"password", &UseName::password},
      {"dict", &UseName::dict},
  });
};
