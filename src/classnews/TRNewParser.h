#pragma once
// One recipient of a sent notice, as the read-receipt list returns it.

#include "model/FieldList.h"

struct TRNewParser {
  model::Text ID;           // the receipt row's own id
  model::Text notice_id;    // the notice the row belongs to
  model::Text read_yes_no;  // "1" read, "2" not read
  model::Text role_type;    // the recipient's role, as the server sends it
  model::Text sendee_id;
  model::Text sendee_name;  // the one field shown

  static constexpr auto fields = model::fieldList<TRNewParser>({
      {"ID", &TRNewParser::ID},
      {"notice_id", &TRNewParser::notice_id},
      {"read_yes_no", &TRNewParser::read_yes_no},
      {"role_type", &TRNewParser::role_type},
      {"sendee_id", &TRNewParser::sendee_id},
      {"sendee_name", &TRNewParser::sendee_name},
  });
};
