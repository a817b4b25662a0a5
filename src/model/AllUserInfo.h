#pragma once
// A cached chat user, kept in the local store. The chat tab fills user_id, user_name
// and user_face; the parents' installation check fills ID, name and face_url in rows
// of its own.

#include <cstdint>
#include <string_view>

#include "model/FieldList.h"

struct AllUserInfo {
  model::Text ID;
  model::Text name;
  model::Text face_url;
  model::Text user_face;  // picture path under the main base URL
  model::Text user_id;
  model::Text user_name;
  std::int64_t pk = 0;

  static constexpr std::string_view tableName = "AllUserInfo";
  static constexpr auto fields = model::fieldList<AllUserInfo>({
      {"ID", &AllUserInfo::ID},
      {"name", &AllUserInfo::name},
      {"face_url", &AllUserInfo::face_url},
      {"user_face", &AllUserInfo::user_face},
      {"user_id", &AllUserInfo::user_id},
      {"user_name", &AllUserInfo::user_name},
  });
};
