/*
 * Builds server reply bodies and saved rows for app tests. The two session records are JSON
 * objects in the sign-in row's shape. The teacher has class and teacher fields, and the director
 * has those fields null. successReply wraps any root in the envelope with resultCode 1, and
 * signInReply and versionReply are built on it. failureReply leaves the root out entirely. The row
 * builders set only the fields a test reads.
 */
#include "SampleReplies.h"

namespace apptest {

// Director fields are present as explicit JSON nulls rather than left out.
platform::Json teacherRecord(const std::string& sessionId) {
  return platform::Json{{"sessionId", sessionId},
                        {"token", "tok-teacher"},
                        {"roleType", "2"},
                        {"phone_number", "13800000001"},
                        {"login_password", "123456"},
                        {"kindergarten_id", "101"},
                        {"kindergarten_name", "青禾幼儿园"},
                        {"class_id", "302"},
                        {"class_name", "中一班"},
                        {"teacher_id", "201"},
                        {"teacher_name", "林晓雯"},
                        {"teacher_nickname", "林老师"},
                        {"teacher_face", "upload/face/201.jpg"},
                        {"directer_id", nullptr},
                        {"directer_name", nullptr},
                        {"directer_face", nullptr}};
}

platform::Json directorRecord(const std::string& sessionId) {
  // The mirror of the teacher record: class and teacher fields are null and the director fields
  // are filled.
  return platform::Json{{"sessionId", sessionId},
                        {"token", "tok-director"},
                        {"roleType", "3"},
                        {"phone_number", "13800000002"},
                        {"login_password", "123456"},
                        {"kindergarten_id", "101"},
                        {"kindergarten_name", "青禾幼儿园"},
                        {"class_id", nullptr},
                        {"class_name", nullptr},
                        {"teacher_id", nullptr},
                        {"teacher_name", nullptr},
                        {"teacher_face", nullptr},
                        {"directer_id", "9"},
                        {"directer_name", "陈淑兰"},
                        {"directer_nickname", "陈园长"},
                        {"directer_face", "upload/face/d9.jpg"}};
}

// dump() turns the envelope into the text body. For example, successReply(Json::array()) gives
// resultCode 1, message "成功" and root [].
std::string successReply(const platform::Json& root, const std::string& message) {
  return platform::Json{{"resultCode", 1}, {"message", message}, {"root", root}}.dump();
}

std::string signInReply(const platform::Json& record) {
  // The record goes into a one-element array, which becomes the reply's root.
  return successReply(platform::Json::array({record}), "登录成功");
}

// The default code 0 differs from the success code 1. The "root" key is absent, not null.
std::string failureReply(const std::string& message, int code) {
  return platform::Json{{"resultCode", code}, {"message", message}}.dump();
}

std::string versionReply(const std::string& versionCode, int isCompel, const std::string& prompt,
                         const std::string& url) {
  // is_compel is sent as text, so isCompel 1 becomes "1". The prompt and the download URL are
  // passed through unchanged.
  return successReply(platform::Json::array({platform::Json{{"version_code", versionCode},
                                                            {"upgrade_prompt", prompt},
                                                            {"dl_url", url},
                                                            {"is_compel", std::to_string(isCompel)}}}));
}

platform::Json sampleClasses() {
  // All three classes share kindergarten "101", the same id the session records carry. Class "302"
  // matches the teacher record's class.
  return platform::Json::array({
      platform::Json{{"class_id", "301"}, {"class_name", "小一班"}, {"kindergarten_id", "101"}},
      platform::Json{{"class_id", "302"}, {"class_name", "中一班"}, {"kindergarten_id", "101"}},
      platform::Json{{"class_id", "303"}, {"class_name", "大一班"}, {"kindergarten_id", "101"}},
  });
}

platform::Json sampleLabels() {
  return platform::Json::array({
      platform::Json{{"label_id", "1"}, {"label_name", "爱劳动"}, {"sn", "1"}},
      platform::Json{{"label_id", "2"}, {"label_name", "讲礼貌"}, {"sn", "2"}},
  });
}

// Only these four fields are set, with dict explicitly empty.
TRLogin signIn(const std::string& phone, const std::string& pass, const std::string& roleType) {
  TRLogin row;
  row.phone = phone;
  row.pass = pass;
  row.roleType = roleType;
  row.dict = "";
  return row;
}

// Only the id, name and face are set.
AllUserInfo chatUser(const std::string& id, const std::string& name, const std::string& face) {
  AllUserInfo row;
  row.user_id = id;
  row.user_name = name;
  row.user_face = face;
  return row;
}

}  // namespace apptest
