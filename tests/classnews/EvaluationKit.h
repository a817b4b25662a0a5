#pragma once
// What the evaluation tests share: the app signed in with the labels and classes the
// server lists, the grid opened from the hub's "宝贝评价", a student's evaluation opened
// from the grid, and the parameters a request carried.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/DetailViewController.h"
#include "classnews/StudentEvaluationGrid.h"

namespace evaluationtest {

inline const std::string kStudentsPath = "/Shuttle_getStudentStaus.do";
inline const std::string kReadPath = "/Growth_getStudentEvaluate.do";
inline const std::string kSendPath = "/Growth_AddStudentEvaluate.do";

// Student rows as the server lists them.
platform::Json students(const std::vector<std::pair<std::string, std::string>>& idsAndNames);
// The teacher's class 中一班 as the server lists it: 黄俊熙 "50201", 吴可馨 "50202", 周子墨 "50203".
platform::Json ownClass();
// An evaluation row.
platform::Json evaluation(const std::string& content, const std::string& labels);
// Label rows with these names, in this order.
platform::Json labels(const std::vector<std::string>& names);

struct Opening {
  platform::Json record = apptest::teacherRecord();
  platform::Json labelRows = apptest::sampleLabels();
  platform::Json classRows = apptest::sampleClasses();
  platform::Json studentRows = ownClass();
};

// Launches signed in (the server listing `labelRows` and `classRows`), taps "宝贝评价"
// and waits for the first students.
std::shared_ptr<StudentEvaluationGrid> openGrid(apptest::AppHarness& app, const Opening& opening = {});
// As openGrid, then taps the student and waits for the read of the evaluation, which
// the server answers with `rows`.
std::shared_ptr<DetailViewController> openEvaluation(apptest::AppHarness& app, const std::string& student,
                                                     const platform::Json& rows, const Opening& opening = {});

// The screen on top as a T; throws when it is another.
template <class T>
std::shared_ptr<T> topAs(apptest::AppHarness& app) {
  auto screen = std::dynamic_pointer_cast<T>(app.topScreen());
  if (!screen) throw std::logic_error("another screen is on top:\n" + app.screenText());
  return screen;
}

// The fields of the `index`-th request to `path`, each decoded once.
std::map<std::string, std::string> sentTo(apptest::AppHarness& app, const std::string& path, std::size_t index);
// The student names the grid shows, in grid order.
std::vector<std::string> gridNames(StudentEvaluationGrid& grid);

}  // namespace evaluationtest
