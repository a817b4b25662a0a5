#pragma once
// A student's evaluation (rows of "Growth_getStudentEvaluate.do"): free text and the
// names of the labels given, joined as one text (EvaluationLabels.h).

#include "model/FieldList.h"

struct TRStudentLabel {
  model::Text evaluate_id;
  model::Text student_id;
  model::Text evaluate_teacher_id;
  model::Text evaluate_teacher_name;
  model::Text evaluate_time;
  model::Text evaluate_content;
  model::Text label_list;

  static constexpr auto fields = model::fieldList<TRStudentLabel>({
      {"evaluate_id", &TRStudentLabel::evaluate_id},
      {"student_id", &TRStudentLabel::student_id},
      {"evaluate_teacher_id", &TRStudentLabel::evaluate_teacher_id},
      {"evaluate_teacher_name", &TRStudentLabel::evaluate_teacher_name},
      {"evaluate_time", &TRStudentLabel::evaluate_time},
      {"evaluate_content", &TRStudentLabel::evaluate_content},
      {"label_list", &TRStudentLabel::label_list},
  });
};
