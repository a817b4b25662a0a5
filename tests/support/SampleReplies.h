#pragma once
// Reply bodies and saved rows for app tests: a teacher's and a director's session
// records as the server sends them, the main envelope around rows, a saved sign-in.

#include <optional>
#include <string>

#include "core/Json.h"
#include "model/AllUserInfo.h"
#include "model/TRLogin.h"

namespace apptest {

// The teacher 林晓雯 of 中一班 (teacher_id "201", token "tok-teacher").
platform::Json teacherRecord(const std::string& sessionId = "S-TEACHER");
// The director 陈淑兰 (directer_id "9", token "tok-director").
platform::Json directorRecord(const std::string& sessionId = "S-DIRECTOR");

// {"resultCode":1,"message":"成功","root":root}
std::string successReply(const platform::Json& root, const std::string& message = "成功");
// {"resultCode":1,"message":"登录成功","root":[record]}
std::string signInReply(const platform::Json& record);
// {"resultCode":code,"message":message} (no "root")
std::string failureReply(const std::string& message, int code = 0);
// The version check's reply: one row with that version code.
std::string versionReply(const std::string& versionCode, int isCompel = 0,
                         const std::string& prompt = "有新版本", const std::string& url = "http://dl.example/pondlet");

// Three classes and two labels as the server lists them.
platform::Json sampleClasses();
platform::Json sampleLabels();

TRLogin signIn(const std::string& phone, const std::string& pass, const std::string& roleType);
AllUserInfo chatUser(const std::string& id, const std::string& name, const std::string& face);

}  // namespace apptest
