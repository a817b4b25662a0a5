/*
 * Maps one teacher row of the reply through the server keys listed in fields, each key filling its
 * member as optional text. isCLick has no entry in fields, so the mapper never sets it, and it
 * stays false on every newly mapped row.
 */
#pragma once
// A teacher row of the teacher lists ("Messaging_getTeacherList.do").

#include "model/FieldList.h"

struct FriendModel {
  model::Text teacher_id;
  model::Text teacher_name;
  model::Text teacher_nickname;
  model::Text teacher_face;
  model::Text teacher_gender;
  model::Text teacher_age;
  model::Text teacher_birthday;
  model::Text class_id;
  model::Text class_name;
  model::Text kindergarten_id;
  model::Text phone_number;
  model::Text token;
  model::Text login_password;
  model::Text trade_password;
  model::Text account_balance;
  model::Text last_login_time;
  bool isCLick = false;  // selection mark, kept on the device only

  // Order follows the members. A member left out of this list would stay unset by the mapper.
  static constexpr auto fields = model::fieldList<FriendModel>({
      {"teacher_id", &FriendModel::teacher_id},
      {"teacher_name", &FriendModel::teacher_name},
      {"teacher_nickname", &FriendModel::teacher_nickname},
      {"teacher_face", &FriendModel::teacher_face},
      {"teacher_gender", &FriendModel::teacher_gender},
      {"teacher_age", &FriendModel::teacher_age},
      {"teacher_birthday", &FriendModel::teacher_birthday},
      {"class_id", &FriendModel::class_id},
      {"class_name", &FriendModel::class_name},
      {"kindergarten_id", &FriendModel::kindergarten_id},
      {"phone_number", &FriendModel::phone_number},
      {"token", &FriendModel::token},
      {"login_password", &FriendModel::login_password},
      {"trade_password", &FriendModel::trade_password},
      {"account_balance", &FriendModel::account_balance},
      {"last_login_time", &FriendModel::last_login_time},
  });
};
