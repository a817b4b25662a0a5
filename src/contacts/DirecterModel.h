/*
 * Holds one director record as sixteen text fields. The fields table pairs each field with a key
 * of the same name, for the model layer to read and write.
 */
#pragma once
// A director row of the director list ("Messaging_getDirecterList.do"). The list reads
// the id (also the director's instant-messaging id) and the name.

#include "model/FieldList.h"

struct DirecterModel {
  model::Text account_balance;
  model::Text account_name;
  model::Text bank_card;
  model::Text directer_age;
  model::Text directer_birthday;
  model::Text directer_face;
  // Opening a chat with a director uses directer_id and directer_name. The other fields ride along
  // with the record.
  model::Text directer_id;
  model::Text directer_name;
  model::Text directer_nickname;
  model::Text directer_sex;
  model::Text kindergarten_id;
  model::Text last_login_time;
  model::Text login_password;
  model::Text open_bank;
  model::Text phone_number;
  model::Text token;

  // Each key matches its member's name, and the entries follow the members' order one for one. A
  // member added above needs its own entry here.
  static constexpr auto fields = model::fieldList<DirecterModel>({
      {"account_balance", &DirecterModel::account_balance},
      {"account_name", &DirecterModel::account_name},
      {"bank_card", &DirecterModel::bank_card},
      {"directer_age", &DirecterModel::directer_age},
      {"directer_birthday", &DirecterModel::directer_birthday},
      {"directer_face", &DirecterModel::directer_face},
      {"directer_id", &DirecterModel::directer_id},
      {"directer_name", &DirecterModel::directer_name},
      {"directer_nickname", &DirecterModel::directer_nickname},
      {"directer_sex", &DirecterModel::directer_sex},
      {"kindergarten_id", &DirecterModel::kindergarten_id},
      {"last_login_time", &DirecterModel::last_login_time},
      {"login_password", &DirecterModel::login_password},
      {"open_bank", &DirecterModel::open_bank},
      {"phone_number", &DirecterModel::phone_number},
      {"token", &DirecterModel::token},
  });
};
