// The director's teacher picker: the teachers in pinyin sections, ticks, choose-all,
// the choice with the director's role type, and the roads where the list fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PickerKit.h"
#include "classnews/getTeaViewController.h"

namespace {

using apptest::AppHarness;
using classnewstest::Choice;
using platform::ScriptedReply;

// Path of the teacher list the picker asks for; tests count requests to it and read their queries.
const std::string kTeachers = "/Messaging_getTeacherList.do";

struct Picker {
  AppHarness app;
  std::shared_ptr<std::vector<Choice>> choices = std::make_shared<std::vector<Choice>>();

  // Scripts the reply before pushing the picker so its first request takes it, then waits for that
  // request. The choices vector is shared with the picker's callback, which appends each confirmed
  // choice.
  explicit Picker(const ScriptedReply& reply) {
    classnewstest::launchAs(app, apptest::directorRecord(), apptest::sampleClasses());
    app.server().reply(kTeachers, reply);
    classnewstest::pushPicker<getTeaViewController>(app, choices);
    EXPECT_TRUE(app.waitForRequests(kTeachers));
  }
  // Returns a default Choice when none arrived, so a failed wait shows up as a mismatch instead of
  // calling back() on an empty vector.
  Choice confirm() {
    app.tap("确定");
    EXPECT_TRUE(app.runUntil([&] { return !choices->empty(); }));
    return choices->empty() ? Choice{} : choices->back();
  }
};

// Teacher ids follow reply position: in {"李老师", "王芳", "刘洋", "王芳"}, 刘洋 is third and so t3.
std::string teachers(const std::vector<std::string>& names) {
  return apptest::successReply(classnewstest::teacherRows(names));
}

TEST(TeacherPicker, ListsTheTeachersInSectionsAndHandsBackTheTickedOnesWithTheDirectorsRole) {
  Picker picker(ScriptedReply::json(teachers({"李老师", "王芳", "刘洋", "王芳"})));
  auto& app = picker.app;
  ASSERT_TRUE(classnewstest::waitForRows(app, 4));
  EXPECT_EQ(app.title(), "选择老师");
  // The request names no school or class, so its raw query is empty.
  EXPECT_TRUE(app.server().requestsTo(kTeachers).at(0).rawQuery.empty()) << "the request names no school or class";
  EXPECT_EQ(app.rowsWithSections(), (std::vector<std::string>{"section:   L", "李老师", "刘洋", "section:   W", "王芳",
                                                              "王芳"}))
      << "two teachers of the same name are two rows";

  app.tap("刘洋");
  // Fields are ids, names, one role type per teacher and the count. Ticking only 刘洋 gives {"t3",
  // "刘洋", "3", 1}.
  EXPECT_EQ(picker.confirm(), (Choice{"t3", "刘洋", "3", 1}));
  EXPECT_TRUE(apptest::showsClassHub(app));
}

TEST(TeacherPicker, ChooseAllGivesEveryTeacherSectionBySection) {
  Picker picker(ScriptedReply::json(teachers({"王芳", "Amy", "陈静"})));
  ASSERT_TRUE(classnewstest::waitForRows(picker.app, 3));
  picker.app.tap("全选");
  EXPECT_TRUE(classnewstest::chooseAllSelected(picker.app));
  // Choose-all hands back section order, not reply order: A (Amy, t2), C (陈静, t3), W (王芳, t1), so
  // "t2,t3,t1".
  EXPECT_EQ(picker.confirm(), (Choice{"t2,t3,t1", "Amy,陈静,王芳", "3,3,3", 3}));
}

TEST(TeacherPicker, AFailedOrEmptyListLeavesNothingToChoose) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;
  } cases[] = {
      {"a refusal", ScriptedReply::json(apptest::failureReply("没有权限")), "没有权限"},
      {"a dropped connection", ScriptedReply::dropped(), "连接超时,请稍后再试"},
      {"no teachers", ScriptedReply::json(teachers({})), nullptr},
      {"a root that is no list", ScriptedReply::json(apptest::successReply("王芳")), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Picker picker(c.reply);
    auto& app = picker.app;
    // Advancing 1000 ms lets the toast's second pass, so the choose-all tap reaches the screen
    // under it.
    if (c.toast) {
      app.waitFor(c.toast);
      app.advance(1000);
    }
    app.tap("全选");
    if (c.toast) {
      EXPECT_FALSE(classnewstest::chooseAllSelected(app)) << "choose-all waits for a list";
    }
    EXPECT_TRUE(app.rows().empty());
    // With no rows, confirming still hands back an empty Choice with a count of 0.
    EXPECT_EQ(picker.confirm(), (Choice{"", "", "", 0}));
    EXPECT_EQ(app.countOf(kTeachers), 1u) << "nothing asks again";
  }
}

}  // namespace
