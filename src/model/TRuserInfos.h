#pragma once
// The session record: who is signed in, in which role, with which session and chat
// token. Filled from the first "root" object of the sign-in reply; never stored.

#include "model/FieldList.h"

struct TRuserInfos {
  // A teacher is "2"; a director "3". Screens that have a teacher's and a director's
  // variant take the director's for every role that is not a teacher.
  bool isTeacher() const { return roleType == "2"; }
  bool isDirector() const { return roleType == "3"; }

  // The signed-in person's own fields: the teacher's for a teacher, else the director's.
  model::Text& myId() { return isTeacher() ? teacher_id : directer_id; }
  model::Text& myName() { return isTeacher() ? teacher_name : directer_name; }
  model::Text& myNickname() { return isTeacher() ? teacher_nickname : directer_nickname; }
  model::Text& myFace() { return isTeacher() ? teacher_face : directer_face; }
  const model::Text& myId() const { return isTeacher() ? teacher_id : directer_id; }
  const model::Text& myName() const { return isTeacher() ? teacher_name : directer_name; }
  const model::Text& myNickname() const { return isTeacher() ? teacher_nickname : directer_nickname; }
  const model::Text& myFace() const { return isTeacher() ? teacher_face : directer_face; }
  // The request parameter names of the nickname and the face, by the same rule.
  const char* nicknameKey() const { return isTeacher() ? "teacher_nickname" : "directer_nickname"; }
  const char* faceKey() const { return isTeacher() ? "teacher_face" : "directer_face"; }

  // access
  model::Text roleType;  // "2" teacher, "3" director
  model::Text sessionId;
  model::Text token;
  // account
  model::Text phone_number;
  model::Text login_password;
  // school and class
  model::Text kindergarten_id;
  model::Text kindergarten_name;
  model::Text class_id;
  model::Text class_name;
  // teacher
  model::Text teacher_id;
  model::Text teacher_name;
  model::Text teacher_nickname;
  model::Text teacher_face;
  model::Text teacher_gender;
  model::Text teacher_age;
  model::Text teacher_birthday;
  // director
  model::Text directer_id;
  model::Text directer_name;
  model::Text directer_nickname;
  model::Text directer_face;
  model::Text directer_sex;
  model::Text directer_age;
  model::Text directer_birthday;
  // account, continued
  model::Text account_balance;
  model::Text account_name;
  model::Text bank_card;
  model::Text open_bank;
  model::Text trade_password;
  model::Text last_login_time;

  static constexpr auto fields = model::fieldList<TRuserInfos>({
      {"roleType", &TRuserInfos::roleType},
      {"sessionId", &TRuserInfos::sessionId},
      {"token", &TRuserInfos::token},
      {"phone_number", &TRuserInfos::phone_number},
      {"login_password", &TRuserInfos::login_password},
      {"kindergarten_id", &TRuserInfos::kindergarten_id},
      {"kindergarten_name", &TRuserInfos::kindergarten_name},
      {"class_id", &TRuserInfos::class_id},
      {"class_name", &TRuserInfos::class_name},
      {"teacher_id", &TRuserInfos::teacher_id},
      {"teacher_name", &TRuserInfos::teacher_name},
      {"teacher_nickname", &TRuserInfos::teacher_nickname},
      {"teacher_face", &TRuserInfos::teacher_face},
      {"teacher_gender", &TRuserInfos::teacher_gender},
      {"teacher_age", &TRuserInfos::teacher_age},
      {"teacher_birthday", &TRuserInfos::teacher_birthday},
      {"directer_id", &TRuserInfos::directer_id},
      {"directer_name", &TRuserInfos::directer_name},
      {"directer_nickname", &TRuserInfos::directer_nickname},
      {"directer_face", &TRuserInfos::directer_face},
      {"directer_sex", &TRuserInfos::directer_sex},
      {"directer_age", &TRuserInfos::directer_age},
      {"directer_birthday", &TRuserInfos::directer_birthday},
      {"account_balance", &TRuserInfos::account_balance},
      {"account_name", &TRuserInfos::account_name},
      {"bank_card", &TRuserInfos::bank_card},
      {"open_bank", &TRuserInfos::open_bank},
      {"trade_password", &TRuserInfos::trade_password},
      {"last_login_time", &TRuserInfos::last_login_time},
  });
};
