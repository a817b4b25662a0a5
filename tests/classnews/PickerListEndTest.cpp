// The end of each recipient picker's list: scrolled to its end, the last row lies
// clear of the choose-all and confirm bar, so it can be ticked alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PickerKit.h"
#include "classnews/StudentAllViewController.h"
#include "classnews/getParentViewController.h"
#include "classnews/getTeaViewController.h"

namespace {

using apptest::AppHarness;
using classnewstest::Choice;
using platform::ScriptedReply;

// More names than a screen shows, all under one initial, so the last is the last row.
std::vector<std::string> manyNames() {
  std::vector<std::string> names;
  // Twenty names sharing the same leading characters, which is more rows than one screen holds.
  for (int i = 1; i <= 20; ++i) names.push_back("宝宝" + std::to_string(i));
  return names;
}

// One picker to drive. It records who signs in and the class list they get, which reply path feeds
// its rows, how to push it, and the single Choice expected after ticking only the last row.
struct PickerCase {
  std::string name;
  platform::Json record;
  platform::Json classes;
  std::string path;
  platform::Json rows;
  std::function<void(AppHarness&, std::shared_ptr<std::vector<Choice>>)> open;
  Choice lastAlone;
};

std::vector<PickerCase> pickers() {
  return {
      {"the director's student picker", apptest::directorRecord(), apptest::sampleClasses(),
       "/Shuttle_getStudentStaus.do", classnewstest::studentRows(manyNames()),
       [](AppHarness& app, auto choices) { classnewstest::pushPicker<getParentViewController>(app, choices); },
       {"s20", "宝宝20", "3", 1}},
      {"the teacher picker", apptest::directorRecord(), platform::Json::array(), "/Messaging_getTeacherList.do",
       classnewstest::teacherRows(manyNames()),
       [](AppHarness& app, auto choices) { classnewstest::pushPicker<getTeaViewController>(app, choices); },
       {"t20", "宝宝20", "3", 1}},
      {"the own-class student picker", apptest::teacherRecord(), platform::Json::array(),
       "/Shuttle_getStudentStaus.do", classnewstest::studentRows(manyNames()),
       [](AppHarness& app, auto choices) { classnewstest::pushPicker<StudentAllViewController>(app, choices); },
       {"s20", "宝宝20", "2", 1}},
  };
}

TEST(PickerListEnd, TheLastRowScrollsClearOfTheBarAndIsTickedAlone) {
  for (const auto& picker : pickers()) {
    SCOPED_TRACE(picker.name);
    AppHarness app;
    classnewstest::launchAs(app, picker.record, picker.classes);
    // The list reply is scripted after launch but before the push, so the picker's request on
    // opening finds it.
    app.server().reply(picker.path, ScriptedReply::json(apptest::successReply(picker.rows)));
    auto choices = std::make_shared<std::vector<Choice>>();
    picker.open(app, choices);
    ASSERT_TRUE(app.runUntil([&] { return !app.rows().empty(); })) << app.screenText();

    // Scrolls until scrollDown reports it can go no further, which leaves the list at its end.
    while (app.scrollDown()) {
    }
    EXPECT_EQ(app.rows().back(), "宝宝20") << app.screenText();
    app.tap("宝宝20");
    // A "dui2" tick proves the tap landed on the row itself rather than on the bar drawn above it.
    EXPECT_EQ(classnewstest::tickOf(app, "宝宝20"), "dui2") << "the tap reached the row, not the bar over it";
    EXPECT_FALSE(classnewstest::chooseAllSelected(app));
    app.tap("确定");
    ASSERT_TRUE(app.runUntil([&] { return !choices->empty(); }));
    // Exactly one data call is expected, and it carries only the last row.
    EXPECT_EQ(*choices, std::vector<Choice>{picker.lastAlone});
  }
}

}  // namespace
