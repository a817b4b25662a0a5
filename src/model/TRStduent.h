#pragma once
// A student row of the student lists ("Shuttle_getStudentStaus.do" and others).

#include "model/FieldList.h"

struct TRStduent {
  model::Text student_id;
  model::Text student_name;
  model::Text status;
  model::Text gps_id;  // the student's positioning watch; "" when there is none
  bool isCLick = false;  // selection mark, kept on the device only

  // The copy the pickers and roll-call screens hand around: everything but the watch.
  TRStduent copy() const {
    TRStduent c;
    c.student_id = student_id;
    c.student_name = student_name;
    c.status = status;
    c.isCLick = isCLick;
    return c;
  }

  static constexpr auto fields = model::fieldList<TRStduent>({
      {"student_id", &TRStduent::student_id},
      {"student_name", &TRStduent::student_name},
      {"status", &TRStduent::status},
      {"gps_id", &TRStduent::gps_id},
  });
};
