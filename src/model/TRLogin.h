#pragma once
// A saved sign-in, kept in the local store: at most 6 rows, the latest sign-in first.

#include <cstdint>
#include <string_view>

#include "model/FieldList.h"

struct TRLogin {
  model::Text phone;     // as typed at sign-in
  model::Text pass;      // as typed, in clear text
  model::Text dict;      // the sign-in reply's first "root" object, as its JSON text
  model::Text roleType;  // "2" teacher, "3" director
  std::int64_t pk = 0;

  static constexpr std::string_view tableName = "TRLogin";
  static constexpr auto fields = model::fieldList<TRLogin>({
      {"phone", &TRLogin::phone},
      {"pass", &TRLogin::pass},
      {"dict", &TRLogin::dict},
      {"roleType", &TRLogin::roleType},
  });
};
