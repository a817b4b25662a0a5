#pragma once
// A banner picture of the class hub, kept in the local store.

#include <cstdint>
#include <string_view>

#include "model/FieldList.h"

struct TRParser {
  model::Text advert_image;  // the whole address: main base URL followed by the server's path
  std::int64_t pk = 0;

  static constexpr std::string_view tableName = "TRParser";
  static constexpr auto fields = model::fieldList<TRParser>({
      {"advert_image", &TRParser::advert_image},
  });
};
