// The director's student picker across classes: a class's students in pinyin
// sections, ticks kept per class while switching, choose-all, the choice handed back,
// and the roads where the server refuses, fails or answers oddly.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "PickerKit.h"
#include "classnews/getParentViewController.h"

namespace {

using apptest::AppHarness;
using classnewstest::Choice;
using classnewstest::studentRows;
using platform::ScriptedReply;

const std::string kStudents = "/Shuttle_getStudentStaus.do";

std::string students(const std::vector<std::string>& names) { return apptest::successReply(studentRows(names)); }

struct Picker {
  AppHarness app;
  std::shared_ptr<std::vector<Choice>> choices = std::make_shared<std::vector<Choice>>();
  std::shared_ptr<getParentViewController> screen;

  // Signs in as the director of the sample classes and opens the picker, whose first
  // class gets `first`; that request has taken its reply on return, so a test scripts
  // the next ones freely.
  explicit Picker(const ScriptedReply& first, bool withData = true) {
    classnewstest::launchAs(app, apptest::directorRecord(), apptest::sampleClasses());
    app.server().reply(kStudents, first);
    screen = classnewstest::pushPicker<getParentViewController>(app, withData ? choices : nullptr);
    EXPECT_TRUE(app.server().waitForRequestsTo(kStudents, 1));
  }

  // Opens the class bar and chooses `name`.
  void chooseClass(const std::string& current, const std::string& name) {
    app.tap(current);
    app.tap(name);
  }
  std::vector<std::string> classIdsAsked() {
    std::vector<std::string> ids;
    for (const auto& request : app.server().requestsTo(kStudents)) ids.push_back(request.queryValue("class_id").value_or("-"));
    return ids;
  }
};

TEST(StudentPicker, ListsTheFirstClassInSectionsByInitialAndHandsBackTheTickedStudents) {
  Picker picker(ScriptedReply::json(students({"陈一鸣", "Tom", "吴雪", "123", "刘洋", "陈晨"})));
  auto& app = picker.app;
  ASSERT_TRUE(classnewstest::waitForRows(app, 6));

  EXPECT_EQ(app.title(), "选择学生");
  EXPECT_TRUE(app.shows("小一班"));
  EXPECT_EQ(picker.classIdsAsked(), std::vector<std::string>{"301"});
  EXPECT_FALSE(app.hud()) << "no loading look";
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  EXPECT_EQ(app.rowsWithSections(),
            (std::vector<std::string>{"section:   #", "123", "section:   C", "陈一鸣", "陈晨", "section:   L", "刘洋",
                                      "section:   T", "Tom", "section:   W", "吴雪"}))
      << "rows keep the reply's order within a section";
  EXPECT_EQ(classnewstest::tickOf(app, "刘洋"), "dui");

  app.tap("Tom");
  app.tap("陈晨");
  app.tap("吴雪");
  app.tap("吴雪");
  EXPECT_EQ(classnewstest::tickOf(app, "Tom"), "dui2");
  EXPECT_EQ(classnewstest::tickOf(app, "吴雪"), "dui");

  app.tap("确定");
  ASSERT_TRUE(app.runUntil([&] { return !picker.choices->empty(); }));
  EXPECT_TRUE(apptest::showsClassHub(app));
  EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden()) << "closing the picker shows the tab bar again";
  EXPECT_EQ(*picker.choices, (std::vector<Choice>{{"s6,s2", "陈晨,Tom", "3,3", 2}})) << "in section order";
}

TEST(StudentPicker, TicksStayWithTheirClassAcrossSwitchesAndTheChoiceTakesEveryClass) {
  Picker picker(ScriptedReply::json(students({"王子涵", "张一诺", "李想"})));
  auto& app = picker.app;
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(
                                    platform::Json::array({{{"student_id", "b1"}, {"student_name", "黄俊熙"}}}))));
  ASSERT_TRUE(classnewstest::waitForRows(app, 3));
  app.tap("王子涵");
  app.tap("李想");

  picker.chooseClass("小一班", "中一班");
  ASSERT_TRUE(classnewstest::waitForRows(app, 1));
  EXPECT_EQ(app.rows(), std::vector<std::string>{"黄俊熙"});
  app.tap("黄俊熙");

  picker.chooseClass("中一班", "小一班");
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"李想", "王子涵", "张一诺"}));
  EXPECT_EQ(classnewstest::tickOf(app, "王子涵"), "dui2");
  EXPECT_EQ(classnewstest::tickOf(app, "李想"), "dui2");
  EXPECT_EQ(classnewstest::tickOf(app, "张一诺"), "dui");
  EXPECT_EQ(picker.classIdsAsked(), (std::vector<std::string>{"301", "302"})) << "a loaded class is not asked again";

  app.tap("确定");
  ASSERT_TRUE(app.runUntil([&] { return !picker.choices->empty(); }));
  EXPECT_EQ(*picker.choices, (std::vector<Choice>{{"s3,s1,b1", "李想,王子涵,黄俊熙", "3,3,3", 3}}));
}

TEST(StudentPicker, ChooseAllTicksTheClassShownOnlyAndNeverUnticks) {
  Picker picker(ScriptedReply::json(students({"王子涵", "张一诺"})));
  auto& app = picker.app;
  app.server().reply(kStudents, ScriptedReply::json(students({"黄俊熙"})));
  ASSERT_TRUE(classnewstest::waitForRows(app, 2));

  app.tap("全选");
  app.tap("全选");
  EXPECT_TRUE(classnewstest::chooseAllSelected(app));
  EXPECT_EQ(classnewstest::tickOf(app, "王子涵"), "dui2");
  EXPECT_EQ(classnewstest::tickOf(app, "张一诺"), "dui2") << "a second tap chooses them all again";

  app.tap("张一诺");
  EXPECT_FALSE(classnewstest::chooseAllSelected(app)) << "unticking a row unselects choose-all";
  app.tap("张一诺");
  EXPECT_FALSE(classnewstest::chooseAllSelected(app)) << "ticking never selects it";

  app.tap("全选");
  picker.chooseClass("小一班", "中一班");
  ASSERT_TRUE(classnewstest::waitForRows(app, 1));
  EXPECT_FALSE(classnewstest::chooseAllSelected(app)) << "a class loaded for the first time unselects it";
  EXPECT_EQ(classnewstest::tickOf(app, "黄俊熙"), "dui");
  picker.chooseClass("中一班", "小一班");
  EXPECT_FALSE(classnewstest::chooseAllSelected(app)) << "a class shown before leaves it as it stood";

  app.tap("确定");
  ASSERT_TRUE(app.runUntil([&] { return !picker.choices->empty(); }));
  EXPECT_EQ(picker.choices->at(0), (Choice{"s1,s2", "王子涵,张一诺", "3,3", 2}));
}

TEST(StudentPicker, ARefusalAFailureOrAnOddReplyLeavesTheClassToBeAskedForAgain) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    const char* toast;  // none: no toast
  } cases[] = {
      {"a refusal", ScriptedReply::json(apptest::failureReply("班级不存在")), "班级不存在"},
      {"a refusal without a message", ScriptedReply::json(apptest::failureReply("")), "服务器异常"},
      {"a dropped connection", ScriptedReply::dropped(), "连接超时,请稍后再试"},
      {"no students", ScriptedReply::json(students({})), nullptr},
      {"a root that is no list", ScriptedReply::json(apptest::successReply({{"student_name", "王子涵"}})), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Picker picker(c.reply);
    auto& app = picker.app;
    app.server().replies(kStudents, {ScriptedReply::json(students({"黄俊熙"})),
                                     ScriptedReply::json(students({"王子涵"}))});
    if (c.toast) {
      app.waitFor(c.toast);
      app.advance(1000);
    } else {
      app.settle();
    }
    ASSERT_TRUE(app.runUntil([&] { return app.rows().empty() && !app.hud(); }));

    picker.chooseClass("小一班", "中一班");
    ASSERT_TRUE(classnewstest::waitForRows(app, 1));
    picker.chooseClass("中一班", "小一班");
    ASSERT_TRUE(app.runUntil([&] { return app.rows() == std::vector<std::string>{"王子涵"}; }));
    EXPECT_EQ(picker.classIdsAsked(), (std::vector<std::string>{"301", "302", "301"}));
  }
}

// The picker shows no loading look, yet every class's students hide the one HUD, as its
// siblings' lists do: a toast that came while they were on their way goes with them,
// even when another class was chosen meanwhile and their rows are dropped. A refusal
// hides nothing, overtaken or not: the toast of the class chosen last stays its second.
TEST(StudentPicker, TheStudentsOfAnyClassHideTheHudAndAnOvertakenRefusalLeavesIt) {
  struct Case {
    const char* what;
    std::vector<int> rowsChosen;  // in the bar's class list, one after another
    std::vector<ScriptedReply> replies;
    std::vector<std::string> idsAsked;
    std::string shown;      // the student of the class chosen last
    std::string toastLeft;  // when that class was refused: its toast, which stays
  };
  const Case cases[] = {
      {"the class chosen", {1}, {ScriptedReply::json(students({"黄俊熙"}))}, {"301", "302"}, "黄俊熙", ""},
      {"a class another choice overtook",
       {1, 2},
       {ScriptedReply::json(students({"黄俊熙"})),
        ScriptedReply::json(students({"王子涵"})).after(std::chrono::milliseconds(3000))},
       {"301", "302", "303"},
       "王子涵",
       ""},
      {"a refusal another choice overtook",
       {1, 2},
       {ScriptedReply::json(apptest::failureReply("中一班已停课")).after(std::chrono::milliseconds(300)),
        ScriptedReply::json(apptest::failureReply("大一班已停课"))},
       {"301", "302", "303"},
       "",
       "大一班已停课"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Picker picker(ScriptedReply::json(apptest::failureReply("班级不存在")));
    auto& app = picker.app;
    app.server().replies(kStudents, c.replies);
    app.waitFor("班级不存在");
    // Under the toast the bar's callbacks stand for the taps. Its second has not passed
    // when the first students come (well within 900 ms): only they can have hidden it.
    auto& bar = *picker.screen->pushView;
    for (const int row : c.rowsChosen) {
      picker.screen->PushOnClick(0, bar);
      picker.screen->tableViewDidSeleRoM(row, bar);
    }
    const bool hidden = app.runUntil([&] { return !app.hud(); }, 900);
    EXPECT_EQ(picker.classIdsAsked(), c.idsAsked);
    if (!c.toastLeft.empty()) {
      // The overtaken refusal came at 300 ms.
      EXPECT_FALSE(hidden) << "the toast of the class chosen was hidden";
      ASSERT_TRUE(app.hud());
      EXPECT_EQ(app.hud()->text, c.toastLeft);
      app.advance(1000);
      continue;
    }
    ASSERT_TRUE(hidden);
    // The bar's class list, which its callbacks leave open, lies over the student.
    ASSERT_TRUE(app.runUntil([&] { return app.exists(platform::reader::Locator::withText(c.shown)); }))
        << app.screenText();
    EXPECT_FALSE(app.hud());
  }
}

TEST(StudentPicker, RowsThatAreNotObjectsAreSkipped) {
  auto root = studentRows({"王子涵", "张一诺"});
  root.insert(root.begin() + 1, 7);
  root.push_back("李想");
  Picker picker(ScriptedReply::json(apptest::successReply(root)));
  ASSERT_TRUE(classnewstest::waitForRows(picker.app, 2));
  EXPECT_EQ(picker.app.rows(), (std::vector<std::string>{"王子涵", "张一诺"}));
}

TEST(StudentPicker, AReplyForAClassNoLongerChosenIsDropped) {
  Picker picker(ScriptedReply::json(students({"王子涵"})).after(std::chrono::milliseconds(400)));
  auto& app = picker.app;
  app.server().replies(kStudents, {ScriptedReply::json(students({"黄俊熙"})),
                                   ScriptedReply::json(students({"王子涵", "张一诺"}))});
  picker.chooseClass("小一班", "中一班");
  ASSERT_TRUE(app.server().waitForRequestsTo(kStudents, 2));
  ASSERT_TRUE(classnewstest::waitForRows(app, 1));
  // The first class's late reply arrives and changes nothing.
  ASSERT_FALSE(app.runUntil([&] { return app.rows().size() != 1; }, 800));
  EXPECT_EQ(app.rows(), std::vector<std::string>{"黄俊熙"});

  picker.chooseClass("中一班", "小一班");
  ASSERT_TRUE(classnewstest::waitForRows(app, 2));
  EXPECT_EQ(picker.classIdsAsked(), (std::vector<std::string>{"301", "302", "301"}));
}

TEST(StudentPicker, TapsOnTheRowsOfTheClassBeforeChangeNothingWhileTheNextLoads) {
  Picker picker(ScriptedReply::json(students({"王子涵"})));
  auto& app = picker.app;
  app.server().reply(kStudents, ScriptedReply::json(apptest::failureReply("班级不存在")));
  ASSERT_TRUE(classnewstest::waitForRows(app, 1));

  picker.chooseClass("小一班", "中一班");
  app.waitFor("班级不存在");
  app.advance(1000);
  EXPECT_EQ(app.rows(), std::vector<std::string>{"王子涵"}) << "the list keeps what it showed";
  app.tap("王子涵");
  app.tap("全选");
  EXPECT_EQ(classnewstest::tickOf(app, "王子涵"), "dui");

  app.tap("确定");
  ASSERT_TRUE(app.runUntil([&] { return !picker.choices->empty(); }));
  EXPECT_EQ(picker.choices->at(0), (Choice{"", "", "", 0}));
}

TEST(StudentPicker, BackClosesWithoutAChoiceAndAnUnsetCallbackIsNotCalled) {
  {
    Picker picker(ScriptedReply::json(students({"王子涵"})));
    ASSERT_TRUE(classnewstest::waitForRows(picker.app, 1));
    picker.app.tap("王子涵");
    picker.app.tapLeftBarItem();
    EXPECT_TRUE(apptest::showsClassHub(picker.app));
    picker.app.settle();
    EXPECT_TRUE(picker.choices->empty());
  }
  {
    Picker picker(ScriptedReply::json(students({"王子涵"})), false);
    ASSERT_TRUE(classnewstest::waitForRows(picker.app, 1));
    picker.app.tap("王子涵");
    picker.app.tap("确定");
    ASSERT_TRUE(picker.app.runUntil([&] { return apptest::showsClassHub(picker.app); }));
  }
}

TEST(StudentPicker, ADirectorWithoutClassesGetsTheBarTitleAndARequestWithoutAClass) {
  AppHarness app;
  classnewstest::launchAs(app, apptest::directorRecord());
  app.server().reply(kStudents, ScriptedReply::json(students({"王子涵"})));
  classnewstest::pushPicker<getParentViewController>(app, nullptr);
  ASSERT_TRUE(classnewstest::waitForRows(app, 1));
  EXPECT_TRUE(app.shows("班级"));
  EXPECT_FALSE(app.server().requestsTo(kStudents).at(0).queryValue("class_id"));
}

// Opened before the classes arrived, the picker reads "班级" and asks without a class
// until one is picked. The bar offers the classes as they stand when it is tapped, and a
// pick is the row it offered: classes that arrive after the picker opened are offered,
// and a class list loaded again while the bar's list is open cannot shift the pick.
TEST(StudentPicker, OpenedBeforeTheClassesCameItAsksWithoutAClassUntilOneIsPicked) {
  AppHarness app;
  app.server().reply(apptest::kClassesPath, ScriptedReply::json(apptest::successReply(apptest::sampleClasses()))
                                                .after(std::chrono::milliseconds(500)));
  apptest::launchSignedIn(app, apptest::directorRecord());
  app.server().reply(kStudents, ScriptedReply::json(students({"王子涵"})));
  classnewstest::pushPicker<getParentViewController>(app, nullptr);
  ASSERT_TRUE(app.server().waitForRequestsTo(kStudents, 1));
  EXPECT_TRUE(app.shows("班级"));
  EXPECT_FALSE(app.server().requestsTo(kStudents).at(0).queryValue("class_id"));

  ASSERT_TRUE(app.runUntil([&] { return app.app().classArray.size() == 3; }));
  ASSERT_TRUE(classnewstest::waitForRows(app, 1));
  EXPECT_TRUE(app.shows("班级")) << "the classes' coming picks none";
  EXPECT_FALSE(app.shows("小一班"));
  app.tap("班级");
  EXPECT_TRUE(app.shows("中一班"));
  // The class list is loaded again while the bar's list is open.
  app.app().session().setClasses({app.app().classArray.begin() + 1, app.app().classArray.end()});
  app.server().reply(kStudents, ScriptedReply::json(students({"黄俊熙"})));
  app.selectRow("中一班");
  ASSERT_TRUE(app.server().waitForRequestsTo(kStudents, 2));
  EXPECT_EQ(app.server().requestsTo(kStudents).at(1).queryValue("class_id"), "302")
      << "the second request is the pick's";
  EXPECT_TRUE(app.runUntil([&] { return app.rows() == std::vector<std::string>{"黄俊熙"}; }));
}

}  // namespace
