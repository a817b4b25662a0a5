// The teacher's picker of the students of the own class: the session's class asked
// for, the sections, the choice with the teacher's role type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PickerKit.h"
#include "classnews/StudentAllViewController.h"

namespace {

using apptest::AppHarness;
using classnewstest::Choice;
using platform::ScriptedReply;

const std::string kStudents = "/Shuttle_getStudentStaus.do";

std::string students(const std::vector<std::string>& names) {
  return apptest::successReply(classnewstest::studentRows(names));
}

TEST(OwnClassPicker, AsksForTheSessionsClassAndHandsBackTheTickedStudentsWithTheTeachersRole) {
  AppHarness app;
  classnewstest::launchAs(app, apptest::teacherRecord());
  app.server().reply(kStudents, ScriptedReply::json(students({"周子墨", "Lucy", "3号宝宝", "张一诺", "欧阳娜娜"})));
  auto choices = std::make_shared<std::vector<Choice>>();
  classnewstest::pushPicker<StudentAllViewController>(app, choices);
  ASSERT_TRUE(classnewstest::waitForRows(app, 5));

  EXPECT_EQ(app.title(), "选择学生");
  EXPECT_EQ(app.server().requestsTo(kStudents).at(0).queryValue("class_id"), "302");
  EXPECT_EQ(app.rowsWithSections(), (std::vector<std::string>{"section:   #", "3号宝宝", "section:   L", "Lucy",
                                                              "section:   O", "欧阳娜娜", "section:   Z", "周子墨",
                                                              "张一诺"}));

  app.tap("全选");
  app.tap("3号宝宝");
  EXPECT_FALSE(classnewstest::chooseAllSelected(app));
  app.tap("确定");
  ASSERT_TRUE(app.runUntil([&] { return !choices->empty(); }));
  EXPECT_EQ(*choices, (std::vector<Choice>{{"s2,s5,s1,s4", "Lucy,欧阳娜娜,周子墨,张一诺", "2,2,2,2", 4}}));
}

TEST(OwnClassPicker, ATeacherWithoutAClassAsksWithoutOne) {
  AppHarness app;
  auto record = apptest::teacherRecord();
  record.erase("class_id");
  classnewstest::launchAs(app, record);
  app.server().reply(kStudents, ScriptedReply::json(students({})));
  classnewstest::pushPicker<StudentAllViewController>(app, nullptr);
  ASSERT_TRUE(app.waitForRequests(kStudents));
  EXPECT_FALSE(app.server().requestsTo(kStudents).at(0).queryValue("class_id"));
}

TEST(OwnClassPicker, ARefusalShowsTheServersMessageAndLeavesTheListEmpty) {
  AppHarness app;
  classnewstest::launchAs(app, apptest::teacherRecord());
  app.server().reply(kStudents, ScriptedReply::json(apptest::failureReply("班级不存在")));
  auto choices = std::make_shared<std::vector<Choice>>();
  classnewstest::pushPicker<StudentAllViewController>(app, choices);
  app.waitFor("班级不存在");
  app.advance(1000);
  EXPECT_TRUE(app.rows().empty());
  app.tap("确定");
  ASSERT_TRUE(app.runUntil([&] { return !choices->empty(); }));
  EXPECT_EQ(choices->at(0), (Choice{"", "", "", 0}));
}

}  // namespace
