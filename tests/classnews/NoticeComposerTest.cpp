// The two notice composers: recipients from the pickers, the checks before sending,
// the parameters sent, a send that runs once, and what success and failure show.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PickerKit.h"
#include "classnews/DieoryViewController.h"
#include "classnews/TeaDieryViewController.h"
#include "core/PercentEscape.h"

namespace {

using apptest::AppHarness;
using platform::ScriptedReply;
using platform::reader::Locator;

// These are the server paths the composers use: the student and teacher lists for the pickers, an
// addressed notice, and a whole-school notice.
const std::string kStudents = "/Shuttle_getStudentStaus.do";
const std::string kTeachers = "/Messaging_getTeacherList.do";
const std::string kAdd = "/Notify_addNotice.do";
const std::string kFull = "/Notify_fullNotice.do";

// Pushes a fresh composer on the class tab and counts its reload calls in `reloads`, which is
// captured by reference and must outlive the composer.
template <class Composer>
std::shared_ptr<Composer> pushComposer(AppHarness& app, int& reloads) {
  auto composer = std::make_shared<Composer>();
  composer->reload = [&reloads] { ++reloads; };
  TabBarController::of(app.app())->nav1->pushViewController(composer, false);
  app.settle();
  return composer;
}

void typeNotice(AppHarness& app, const std::string& text) {
  app.type(Locator::withTestId(NoticeComposer::kTextTestId), text);
}

// Expects the HUD already showing, with no waiting, then advances one second so it hides before
// the next step.
void expectToast(AppHarness& app, const std::string& text) {
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, text);
  app.advance(1000);
}

// Opens the row's picker, ticks `names` once the list shows `rows` rows, and confirms.
void pick(AppHarness& app, const std::string& row, std::size_t rows, const std::vector<std::string>& names) {
  app.tap(row);
  // Names are tapped only after the picker shows all `rows` rows, since earlier taps could miss
  // rows not yet loaded.
  ASSERT_TRUE(classnewstest::waitForRows(app, rows));
  for (const auto& name : names) app.tap(name);
  app.tap("确定");
  app.settle();
}

// Recipients are checked before the text: a send with neither gives "请选择学生", and with students but
// no text gives "请输入文字". A refusal keeps the input and calls no reload. The reply built with code
// 1 is then treated as success, and its 200 ms delay catches the second tap.
TEST(TeacherComposer, ChecksTheRecipientsFirstThenTheTextAndSendsTheChosenStudentsOnce) {
  AppHarness app;
  classnewstest::launchAs(app, apptest::teacherRecord());
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(classnewstest::studentRows({"周子墨", "Lucy"}))));
  int reloads = 0;
  pushComposer<TeaDieryViewController>(app, reloads);
  EXPECT_EQ(app.title(), "通知");

  app.tap("发送");
  expectToast(app, "请选择学生");
  pick(app, "   选择学生", 2, {"周子墨", "Lucy"});
  ASSERT_TRUE(app.runUntil([&] { return app.shows("   选择学生(2人)"); }));
  app.tap("发送");
  expectToast(app, "请输入文字");

  typeNotice(app, "明天春游, 请带水");
  app.server().reply(kAdd, ScriptedReply::json(apptest::failureReply("发布失败")));
  app.tap("发送");
  app.waitFor("发布失败");
  app.advance(1000);
  EXPECT_EQ(reloads, 0);
  EXPECT_TRUE(app.shows("   选择学生(2人)")) << "a refusal keeps the input";

  app.server().reply(kAdd, ScriptedReply::json(apptest::failureReply("发布成功", 1)).after(std::chrono::milliseconds(200)));
  app.tap("发送");
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在发布...");
  app.tap("发送");
  ASSERT_TRUE(app.runUntil([&] { return reloads == 1; }));
  app.settle();
  EXPECT_TRUE(apptest::showsClassHub(app));
  expectToast(app, "发布成功");

  const auto sent = app.server().requestsTo(kAdd);
  // The first request is the refused one; the tap made while the second was on its way added
  // nothing.
  ASSERT_EQ(sent.size(), 2u) << "the double tap sent once";
  EXPECT_EQ(sent[1].queryValue("content"), platform::escapeForURL("明天春游, 请带水"));
  // Ids and names go out in the reverse of the picking order (Lucy, s2 first), and this composer
  // gives each student role type 2.
  EXPECT_EQ(sent[1].queryValue("sendee_id"), platform::escapeForURL("s2,s1"));
  EXPECT_EQ(sent[1].queryValue("sendee_name"), platform::escapeForURL("Lucy,周子墨"));
  EXPECT_EQ(sent[1].queryValue("role_type"), "2,2");
}

// Confirming the picker with nothing ticked resets the row to its bare title and the recipient
// count to 0, so a send is refused again.
TEST(TeacherComposer, AnEmptyChoiceFromThePickerClearsTheRow) {
  AppHarness app;
  classnewstest::launchAs(app, apptest::teacherRecord());
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(classnewstest::studentRows({"周子墨"}))));
  int reloads = 0;
  auto composer = pushComposer<TeaDieryViewController>(app, reloads);
  pick(app, "   选择学生", 1, {"周子墨"});
  ASSERT_TRUE(app.runUntil([&] { return app.shows("   选择学生(1人)"); }));
  pick(app, "   选择学生(1人)", 1, {});
  ASSERT_TRUE(app.runUntil([&] { return !app.shows("(1人)"); }));
  EXPECT_TRUE(app.exists(Locator::withText("   选择学生")));
  EXPECT_EQ(composer->recipients().count, 0);
  typeNotice(app, "通知");
  app.tap("发送");
  expectToast(app, "请选择学生");
}

// A student row as the server may send it: without "student_id" when `id` is empty.
platform::Json studentRow(const std::string& id, const std::string& name) {
  platform::Json row = {{"student_name", name}};
  if (!id.empty()) row["student_id"] = id;
  return row;
}

// What one send carried, or the toast that stopped it.
struct Sent {
  std::string toast;  // empty when the notice went out
  std::string ids;
  std::string names;
  std::string roleTypes;
  bool operator==(const Sent&) const = default;
};

// Lets gtest print a Sent readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Sent& sent) {
  return out << "{toast \"" << sent.toast << "\", ids \"" << sent.ids << "\", names \"" << sent.names
             << "\", role types \"" << sent.roleTypes << "\"}";
}

// Opens the student row's picker on `students`, chooses them all and confirms.
void chooseAllStudents(AppHarness& app, const platform::Json& students) {
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(students)));
  app.tap("   选择学生");
  ASSERT_TRUE(classnewstest::waitForRows(app, students.size()));
  app.tap("全选");
  app.tap("确定");
  ASSERT_TRUE(app.runUntil([&] { return app.shows("   选择学生(" + std::to_string(students.size()) + "人)"); }));
}

// Types a notice and taps "发送": the toast that stopped it, or the recipients it sent.
Sent send(AppHarness& app, int& reloads) {
  typeNotice(app, "开会");
  app.tap("发送");
  // Any HUD other than the sending one is a refusal toast; it is recorded, and nothing may have
  // reached kAdd.
  if (app.hud() && app.hud()->text != "正在发布...") {
    Sent stopped{app.hud()->text, "", "", ""};
    app.advance(1000);
    EXPECT_EQ(app.countOf(kAdd), 0u);
    return stopped;
  }
  // Success is seen through the reload call; settling and advancing one second let the success
  // toast hide.
  EXPECT_TRUE(app.runUntil([&] { return reloads == 1; }));
  app.settle();
  app.advance(1000);
  const auto requests = app.server().requestsTo(kAdd);
  // When no addressed notice went out, the result is an empty Sent.
  if (requests.empty()) return {};
  // The screen escapes the ids and names once before the client does.
  auto unescaped = [&](const char* key) { return platform::percentDecode(requests[0].queryValue(key).value_or("")); };
  return {"", unescaped("sendee_id"), unescaped("sendee_name"), requests[0].queryValue("role_type").value_or("")};
}

// The composers go by the id texts the pickers hand back: a chosen row the server sent
// without an id adds nothing to send to.
TEST(TeacherComposer, AChosenStudentWithoutAnIdIsNoRecipient) {
  const struct {
    const char* what;
    platform::Json students;
    Sent sent;
  } cases[] = {
      {"alone", platform::Json::array({studentRow("", "王子涵")}), {"请选择学生", "", "", ""}},
      {"with a student that has one", platform::Json::array({studentRow("", "王子涵"), studentRow("s2", "李想")}),
       {"", "s2,", "李想,王子涵", "2,2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    classnewstest::launchAs(app, apptest::teacherRecord());
    app.server().reply(kAdd, ScriptedReply::json(apptest::failureReply("发布成功", 1)));
    int reloads = 0;
    pushComposer<TeaDieryViewController>(app, reloads);
    chooseAllStudents(app, c.students);
    EXPECT_EQ(send(app, reloads), c.sent);
  }
}

// With the whole-school toggle on, the notice goes to kFull with full_notice 1 instead of kAdd.
TEST(DirectorComposer, TheWholeSchoolToggleSendsAFullNoticeWhoeverIsChosen) {
  AppHarness app;
  classnewstest::launchAs(app, apptest::directorRecord(), apptest::sampleClasses());
  int reloads = 0;
  pushComposer<DieoryViewController>(app, reloads);
  app.tap("发送");
  expectToast(app, "请选择学生或者老师");

  app.tap("        全部学生、老师");
  app.tap("发送");
  expectToast(app, "请输入文字");
  typeNotice(app, "全园停电");
  app.server().reply(kFull, ScriptedReply::json(apptest::failureReply("发布成功", 1)));
  app.tap("发送");
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在发布...");
  ASSERT_TRUE(app.runUntil([&] { return reloads == 1; }));
  const auto sent = app.server().requestsTo(kFull);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queryValue("content"), platform::escapeForURL("全园停电"));
  EXPECT_EQ(sent[0].queryValue("full_notice"), "1");
  app.settle();
  expectToast(app, "发布成功");
}

// The first send has teachers only and gives "t1" with no leading comma. A second composer then
// sends students first and teachers after, each group in the reverse of the picking order (s1, t2,
// t1). This composer gives every recipient role type 3.
TEST(DirectorComposer, StudentsAndTeachersGoTogetherStudentsFirst) {
  AppHarness app;
  classnewstest::launchAs(app, apptest::directorRecord(), apptest::sampleClasses());
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(classnewstest::studentRows({"王子涵"}))));
  app.server().reply(kTeachers, ScriptedReply::json(apptest::successReply(classnewstest::teacherRows({"王芳", "刘洋"}))));
  app.server().reply(kAdd, ScriptedReply::json(apptest::failureReply("发布成功", 1)));
  int reloads = 0;
  pushComposer<DieoryViewController>(app, reloads);

  pick(app, "   选择老师", 2, {"王芳"});
  ASSERT_TRUE(app.runUntil([&] { return app.shows("   选择老师(1人)"); }));
  typeNotice(app, "开会");
  app.tap("发送");
  ASSERT_TRUE(app.runUntil([&] { return reloads == 1; }));
  EXPECT_EQ(app.server().requestsTo(kAdd).at(0).queryValue("sendee_id"), "t1") << "teachers alone, no leading comma";

  // The first toast is let hide before a second composer is pushed; `reloads` keeps counting, so
  // the second send waits for 2.
  app.settle();
  app.advance(1000);
  pushComposer<DieoryViewController>(app, reloads);
  pick(app, "   选择学生", 1, {"王子涵"});
  pick(app, "   选择老师", 2, {"王芳", "刘洋"});
  ASSERT_TRUE(app.runUntil([&] { return app.shows("   选择老师(2人)"); }));
  typeNotice(app, "开会");
  app.tap("发送");
  ASSERT_TRUE(app.runUntil([&] { return reloads == 2; }));
  const auto sent = app.server().requestsTo(kAdd).at(1);
  EXPECT_EQ(sent.queryValue("sendee_id"), platform::escapeForURL("s1,t2,t1"));
  EXPECT_EQ(sent.queryValue("sendee_name"), platform::escapeForURL("王子涵,刘洋,王芳"));
  EXPECT_EQ(sent.queryValue("role_type"), "3,3,3");
  app.settle();
  app.advance(1000);
}

// A chosen student without a name keeps its place: every name goes beside its own id.
TEST(DirectorComposer, AStudentWithoutANameKeepsTheTeachersNamesBesideTheirIds) {
  AppHarness app;
  classnewstest::launchAs(app, apptest::directorRecord(), apptest::sampleClasses());
  app.server().reply(kStudents, ScriptedReply::json(apptest::successReply(platform::Json::array(
                                    {{{"student_id", "s1"}, {"student_name", ""}}}))));
  app.server().reply(kTeachers, ScriptedReply::json(apptest::successReply(classnewstest::teacherRows({"王芳"}))));
  app.server().reply(kAdd, ScriptedReply::json(apptest::failureReply("发布成功", 1)));
  int reloads = 0;
  pushComposer<DieoryViewController>(app, reloads);
  app.tap("   选择学生");
  ASSERT_TRUE(classnewstest::waitForRows(app, 1));
  app.tap("全选");
  app.tap("确定");
  app.settle();
  ASSERT_TRUE(app.runUntil([&] { return app.shows("   选择学生(1人)"); }));
  pick(app, "   选择老师", 1, {"王芳"});
  ASSERT_TRUE(app.runUntil([&] { return app.shows("   选择老师(1人)"); }));
  typeNotice(app, "开会");
  app.tap("发送");
  ASSERT_TRUE(app.runUntil([&] { return reloads == 1; }));
  const auto sent = app.server().requestsTo(kAdd).at(0);
  EXPECT_EQ(sent.queryValue("sendee_id"), platform::escapeForURL("s1,t1"));
  // The student's empty name still takes its slot, so the names start with a comma and 王芳 stays
  // beside t1.
  EXPECT_EQ(sent.queryValue("sendee_name"), platform::escapeForURL(",王芳"));
  EXPECT_EQ(sent.queryValue("role_type"), "3,3");
  app.settle();
  app.advance(1000);
}

// The director's composer tests and joins the id texts: a chosen student the server
// sent without an id neither counts as a choice nor puts a comma before the teachers.
TEST(DirectorComposer, AChosenStudentWithoutAnIdIsNoRecipient) {
  const struct {
    const char* what;
    platform::Json students;
    std::vector<std::string> teachers;
    Sent sent;
  } cases[] = {
      {"alone", platform::Json::array({studentRow("", "王子涵")}), {}, {"请选择学生或者老师", "", "", ""}},
      {"with a teacher", platform::Json::array({studentRow("", "王子涵")}), {"王芳"}, {"", "t1", "王芳", "3"}},
      {"with a student that has one", platform::Json::array({studentRow("", "王子涵"), studentRow("s2", "李想")}), {},
       {"", "s2,", "李想,王子涵", "3,3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    classnewstest::launchAs(app, apptest::directorRecord(), apptest::sampleClasses());
    app.server().reply(kTeachers, ScriptedReply::json(apptest::successReply(classnewstest::teacherRows(c.teachers))));
    app.server().reply(kAdd, ScriptedReply::json(apptest::failureReply("发布成功", 1)));
    int reloads = 0;
    pushComposer<DieoryViewController>(app, reloads);
    chooseAllStudents(app, c.students);
    if (!c.teachers.empty()) {
      pick(app, "   选择老师", c.teachers.size(), c.teachers);
      // Only the "with a teacher" case picks a teacher, and it picks one, hence "(1人)".
      ASSERT_TRUE(app.runUntil([&] { return app.shows("   选择老师(1人)"); }));
    }
    EXPECT_EQ(send(app, reloads), c.sent);
  }
}

// This composer is pushed with no reload set, and its successful send still returns to the class
// hub. The placeholder text is refused before any request. A dropped reply shows the timeout
// toast, keeps the composer and its text, and lets a retry succeed, for two kFull requests in all.
TEST(DirectorComposer, ThePlaceholderTextIsNoNoticeALostSendKeepsTheInputAndAnUnsetReloadIsSkipped) {
  AppHarness app;
  classnewstest::launchAs(app, apptest::directorRecord(), apptest::sampleClasses());
  auto composer = std::make_shared<DieoryViewController>();
  TabBarController::of(app.app())->nav1->pushViewController(composer, false);
  app.settle();
  app.tap("        全部学生、老师");
  typeNotice(app, NoticeComposer::kPlaceholder);
  app.tap("发送");
  expectToast(app, "请输入文字");
  EXPECT_EQ(app.server().requestsTo(kFull).size(), 0u);

  typeNotice(app, "明天放假");
  app.server().reply(kFull, ScriptedReply::dropped());
  app.tap("发送");
  ASSERT_TRUE(app.runUntil([&] { return app.hud() && app.hud()->text == "连接超时,请稍后再试"; }));
  app.advance(1000);
  EXPECT_EQ(app.topScreen(), composer);
  EXPECT_EQ(composer->tf->text(), "明天放假");

  app.server().reply(kFull, ScriptedReply::json(apptest::failureReply("发布成功", 1)));
  app.tap("发送");
  ASSERT_TRUE(app.runUntil([&] { return apptest::showsClassHub(app); }));
  expectToast(app, "发布成功");
  EXPECT_EQ(app.server().requestsTo(kFull).size(), 2u);
}

}  // namespace
