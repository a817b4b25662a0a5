// The evaluations of the sample server over real HTTP: a student's evaluations read
// back newest first, a teacher's new one saved and read back unescaped, and the name
// search of the student lists by Chinese text and by pinyin initials.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunningSampleServer.h"
#include "core/PercentEscape.h"

namespace sampleserver {
namespace {

using EvaluationEndpointsTest = RunningSampleServer;

// The names of a student list reply, in order.
std::vector<std::string> namesOf(const Json& reply) {
  // Keeps the reply's order, so the search test checks order as well as membership.
  std::vector<std::string> names;
  for (const Json& row : reply["root"]) names.push_back(row["student_name"]);
  return names;
}

TEST_F(EvaluationEndpointsTest, ASavedEvaluationReadsBackAndASecondIsRefused) {
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  // 50202 starts with no evaluation, so the saved one is the only row read back.
  const Json none = get("Growth_getStudentEvaluate.do", {{"student_id", "50202"}}, teacher);
  ASSERT_EQ(none["resultCode"], 1) << none.dump();
  EXPECT_TRUE(none["root"].empty());

  // The app escapes text and labels once; the client escapes the query again.
  const Json saved = get("Growth_AddStudentEvaluate.do",
                         {{"student_id", "50202"},
                          {"evaluate_content", platform::escapeForURL("可馨 很有礼貌")},
                          {"label_list", platform::escapeForURL("讲礼貌,爱劳动")}},
                         teacher);
  ASSERT_EQ(saved["resultCode"], 1) << saved.dump();
  EXPECT_EQ(saved["message"], "评价成功");

  const Json read = get("Growth_getStudentEvaluate.do", {{"student_id", "50202"}}, teacher);
  // The text and labels read back unescaped, equal to the originals. The teacher's name is filled
  // in although the request never sent it.
  ASSERT_EQ(read["root"].size(), 1u) << read.dump();
  EXPECT_EQ(read["root"][0]["evaluate_content"], "可馨 很有礼貌");
  EXPECT_EQ(read["root"][0]["label_list"], "讲礼貌,爱劳动");
  EXPECT_EQ(read["root"][0]["evaluate_teacher_name"], "林晓雯");
  EXPECT_EQ(read["root"][0]["student_id"], "50202");

  // A second evaluation for the same student is refused with code 0, even with other text and
  // empty labels.
  const Json again = get("Growth_AddStudentEvaluate.do",
                         {{"student_id", "50202"}, {"evaluate_content", "x"}, {"label_list", ""}}, teacher);
  EXPECT_EQ(again["resultCode"], 0);
  EXPECT_EQ(again["message"], "该宝贝已有评价");
}

TEST_F(EvaluationEndpointsTest, RefusesWhatNoTeacherOfTheKindergartenCouldSave) {
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  const std::string director = sessionOf(kDirectorPhone, "3");
  struct Case {
    const char* what;
    std::string session;
    httplib::Params params;
    const char* message;
  };
  // An unknown student_id and a missing one give the same message. Empty content is refused for a
  // student who exists.
  const Case cases[] = {
      {"director", director, {{"student_id", "50204"}, {"evaluate_content", "x"}}, "只有老师可以评价"},
      {"unknown student", teacher, {{"student_id", "99999"}, {"evaluate_content", "x"}}, "学生不存在"},
      {"no student", teacher, {{"evaluate_content", "x"}}, "学生不存在"},
      {"no text", teacher, {{"student_id", "50204"}, {"evaluate_content", ""}}, "请输入评价的内容"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Json reply = get("Growth_AddStudentEvaluate.do", c.params, c.session);
    EXPECT_EQ(reply["resultCode"], 0);
    EXPECT_EQ(reply["message"], c.message);
  }
  // None of the refused requests saved anything for 50204. Reading an unknown student is refused
  // with the same not-found message.
  const Json read = get("Growth_getStudentEvaluate.do", {{"student_id", "50204"}}, teacher);
  EXPECT_TRUE(read["root"].empty());
  EXPECT_EQ(get("Growth_getStudentEvaluate.do", {{"student_id", "99999"}}, teacher)["message"], "学生不存在");
}

TEST_F(EvaluationEndpointsTest, TheNameSearchFindsChineseTextAndPinyinInitials) {
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  struct Case {
    std::string typed;
    std::vector<std::string> names;
  };
  // An empty search lists all 24 students of class 302 in a fixed order. Chinese text matches
  // anywhere in a name, as "子" does in three. Latin letters match pinyin initials in either case:
  // "zzm" finds one name, while "ZM" also finds a name whose initials end in zm. "q1" and "张" find
  // nobody.
  const Case cases[] = {
      {"",
       {"黄俊熙", "吴可馨", "周子墨", "徐语晨", "孙梓萱", "何沐阳", "司马睿", "亓官月", "王子涵2", "Andy林", "佘诗琪", "钭一帆",
        "高梓萌", "罗浩宇", "梁思琪", "宋雨泽", "程子轩", "袁梦琪", "潘一鸣", "田甜", "董欣然", "于小川", "萧晓萌", "叶知秋"}},
      {"子", {"周子墨", "王子涵2", "程子轩"}},
      {"吴可馨", {"吴可馨"}},
      {"zzm", {"周子墨"}},
      {"ZM", {"周子墨", "高梓萌"}},
      {"smr", {"司马睿"}},
      {"张", {}},
      {"q1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Json reply = get("Shuttle_getStudentStaus.do",
                           {{"class_id", "302"}, {"student_name", platform::escapeForURL(c.typed)}}, teacher);
    ASSERT_EQ(reply["resultCode"], 1) << reply.dump();
    EXPECT_EQ(namesOf(reply), c.names);
  }
}

}  // namespace
}  // namespace sampleserver
