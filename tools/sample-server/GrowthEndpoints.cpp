/*
 * Serves the growth-record requests of signed-in users: the list of evaluation labels, a student's
 * evaluations, and adding an evaluation. Each handler takes the user from the session and works on
 * state.data.evaluations. That list keeps rows in the order they were added, so the reader walks
 * it backwards to give the newest first.
 */
#include <string>

#include "Endpoints.h"
#include "SchoolDays.h"
#include "core/PercentEscape.h"

namespace sampleserver {
namespace {

// The student's evaluations, newest first (the app shows the first).
Reply evaluationsOf(const SampleState& state, const Json& user, const Query& query) {
  const std::string studentId = parameter(query, "student_id");
  // The student must be found through studentOf for this user; if not, the request is refused
  // before any row is read.
  if (!studentOf(state.data, user, studentId)) return refusal("学生不存在");
  Json rows = Json::array();
  // The walk is in reverse because rows are appended, so the row added last comes first in the
  // reply.
  for (auto row = state.data.evaluations.rbegin(); row != state.data.evaluations.rend(); ++row) {
    if (textOf(*row, "student_id") == studentId) rows.push_back(*row);
  }
  return success(std::move(rows));
}

// A teacher's evaluation of a student without one. The text and the label list come
// escaped once more by the app.
Reply addEvaluation(SampleState& state, const Json& user, const Query& query) {
  // Only a user whose roleType is "2" may add an evaluation; any other role is refused.
  if (textOf(user, "roleType") != "2") return refusal("只有老师可以评价");
  const std::string studentId = parameter(query, "student_id");
  if (!studentOf(state.data, user, studentId)) return refusal("学生不存在");
  // percentDecode undoes the app's extra escaping, and the emptiness check runs on the decoded
  // text.
  const std::string content = platform::percentDecode(parameter(query, "evaluate_content"));
  if (content.empty()) return refusal("请输入评价的内容");
  // A student may have only one evaluation: any existing row with this student id refuses the add.
  for (const Json& row : state.data.evaluations) {
    if (textOf(row, "student_id") == studentId) return refusal("该宝贝已有评价");
  }
  Json row;
  // Ids count on from 70001 by the list's size: with three rows held, the new one is "70004".
  row["evaluate_id"] = std::to_string(70001 + state.data.evaluations.size());
  row["student_id"] = studentId;
  row["evaluate_teacher_id"] = userIdOf(user);
  row["evaluate_teacher_name"] = textOf(user, "teacher_name");
  row["evaluate_time"] = localNowText();
  row["evaluate_content"] = content;
  row["label_list"] = platform::percentDecode(parameter(query, "label_list"));
  state.data.evaluations.push_back(std::move(row));
  // A success carries no data, only the code and the message.
  return Reply{1, "评价成功", std::nullopt};
}

}  // namespace

void addGrowthEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Growth_getEvaluateLabelList.do",
                    [&state](const Query&, const Session&) { return success(state.data.labels); });
  table.addSignedIn("Growth_getStudentEvaluate.do", [&state](const Query& query, const Session& session) {
    return evaluationsOf(state, state.userOf(session), query);
  });
  table.addSignedIn("Growth_AddStudentEvaluate.do", [&state](const Query& query, const Session& session) {
    return addEvaluation(state, state.userOf(session), query);
  });
}

}  // namespace sampleserver
