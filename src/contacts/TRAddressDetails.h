#pragma once
// One parent of a student, a row of "Face_parentAddrBook.do". The parent's id is also
// the parent's instant-messaging id; the face is a path under the main base URL.

#include <string>

#include "model/FieldList.h"

struct TRAddressDetails {
  model::Text parent_id;
  model::Text phone_number;
  model::Text parent_name;
  model::Text parent_role;  // the relation code: "1" father ... "7" other
  model::Text home_address;
  model::Text parent_face;
  model::Text last_login_time;  // "" when the parent never signed in

  // The kinship word for parent_role: "" gives "其他"; otherwise its leading decimal
  // number (0 when none) gives 1 "爸爸", 2 "妈妈", 3 "爷爷", 4 "奶奶", 5 "外公", 6 "外婆",
  // 7 "其他"; any other number, or no role at all, gives "".
  std::string NickName() const;

  static constexpr auto fields = model::fieldList<TRAddressDetails>({
      {"parent_id", &TRAddressDetails::parent_id},
      {"phone_number", &TRAddressDetails::phone_number},
      {"parent_name", &TRAddressDetails::parent_name},
      {"parent_role", &TRAddressDetails::parent_role},
      {"home_address", &TRAddressDetails::home_address},
      {"parent_face", &TRAddressDetails::parent_face},
      {"last_login_time", &TRAddressDetails::last_login_time},
  });
};
