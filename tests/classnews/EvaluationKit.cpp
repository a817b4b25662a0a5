/*
 * Builds the evaluation tests' JSON rows and opens their screens. openGrid scripts the labels,
 * classes and first student list before sign-in, waits until the app delegate holds them, taps
 * "宝贝评价" and waits for the first student load. openEvaluation starts from openGrid and adds the
 * tap on a student and the read of the evaluation. sentTo and gridNames read back what was sent
 * and shown. Each wait that times out throws std::logic_error carrying the screen text.
 */
#include "EvaluationKit.h"

#include "ui/SafeTransferCollectionViewCell.h"

namespace evaluationtest {

using platform::Json;
using platform::ScriptedReply;

Json students(const std::vector<std::pair<std::string, std::string>>& idsAndNames) {
  Json rows = Json::array();
  for (const auto& [id, name] : idsAndNames) {
    // Every student gets status "2" and an empty gps_id, so only the id and name tell them apart.
    rows.push_back({{"student_id", id}, {"student_name", name}, {"status", "2"}, {"gps_id", ""}});
  }
  return rows;
}

Json ownClass() { return students({{"50201", "黄俊熙"}, {"50202", "吴可馨"}, {"50203", "周子墨"}}); }

Json evaluation(const std::string& content, const std::string& labels) {
  return {{"evaluate_id", "70001"},     {"student_id", "50201"},
          {"evaluate_teacher_id", "201"}, {"evaluate_teacher_name", "林晓雯"},
          {"evaluate_time", "2026-11-20 16:35:12"}, {"evaluate_content", content},
          {"label_list", labels}};
}

Json labels(const std::vector<std::string>& names) {
  Json rows = Json::array();
  // Ids and sn count from 1 in list order, so two names get "1" and "2".
  for (std::size_t i = 0; i < names.size(); ++i) {
    rows.push_back({{"label_id", std::to_string(i + 1)}, {"label_name", names[i]}, {"sn", std::to_string(i + 1)}});
  }
  return rows;
}

std::shared_ptr<StudentEvaluationGrid> openGrid(apptest::AppHarness& app, const Opening& opening) {
  app.server().reply(apptest::kLabelsPath, ScriptedReply::json(apptest::successReply(opening.labelRows)));
  app.server().reply(apptest::kClassesPath, ScriptedReply::json(apptest::successReply(opening.classRows)));
  app.server().reply(kStudentsPath, ScriptedReply::json(apptest::successReply(opening.studentRows)));
  auto delegate = apptest::launchSignedIn(app, opening.record);
  // roleType "2" is the teacher; any other value counts as director, as in launchAs.
  const bool director = opening.record.value("roleType", "") != "2";
  // A teacher's app is expected to hold no classes.
  const std::size_t classes = director ? opening.classRows.size() : 0;
  if (!app.runUntil([&] {
        return delegate->labelArray.size() == opening.labelRows.size() && delegate->classArray.size() == classes &&
               (!director || app.countOf(apptest::kClassesPath) > 0);
      })) {
    throw std::logic_error("the labels or the classes did not load");
  }
  app.tap("宝贝评价");
  auto grid = topAs<StudentEvaluationGrid>(app);
  // Waits for the students request and for the HUD to go, then lets the layout settle.
  if (!app.waitForRequests(kStudentsPath) || !app.runUntil([&] { return !app.hud(); })) {
    throw std::logic_error("the students did not load:\n" + app.screenText());
  }
  app.settle();
  return grid;
}

std::shared_ptr<DetailViewController> openEvaluation(apptest::AppHarness& app, const std::string& student,
                                                     const Json& rows, const Opening& opening) {
  openGrid(app, opening);
  app.server().reply(kReadPath, ScriptedReply::json(apptest::successReply(rows)));
  app.tap(student);
  auto detail = topAs<DetailViewController>(app);
  if (!app.waitForRequests(kReadPath) ||
      !app.runUntil([&] { return detail->tags || app.shows(DetailViewController::kNoEvaluation); })) {
    throw std::logic_error("the evaluation did not load:\n" + app.screenText());
  }
  return detail;
}

std::map<std::string, std::string> sentTo(apptest::AppHarness& app, const std::string& path, std::size_t index) {
  const auto requests = app.server().requestsTo(path);
  // Asking for a request beyond those recorded throws instead of reading out of range.
  if (index >= requests.size()) throw std::logic_error("no such request to " + path);
  std::map<std::string, std::string> fields;
  // Each value is read from the decoded query as stored; a repeated key keeps its first value.
  for (const auto& [key, value] : requests[index].query) fields.emplace(key, value);
  return fields;
}

std::vector<std::string> gridNames(StudentEvaluationGrid& grid) {
  std::vector<std::string> names;
  const int count = grid.myCollectionV->numberOfItems(0);
  for (int i = 0; i < count; ++i) {
    auto cell = std::dynamic_pointer_cast<SafeTransferCollectionViewCell>(grid.myCollectionV->cellForItem({0, i}));
    // An item with no cell still takes its place as "", so the positions stay aligned with the
    // grid.
    names.push_back(cell ? cell->label->text() : "");
  }
  return names;
}

}  // namespace evaluationtest
