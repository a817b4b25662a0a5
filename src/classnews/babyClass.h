#pragma once
// One day of a class's programme (rows of "Course_getCourseList.do"): the day and what
// is planned for each of its seven slots.

#include "model/FieldList.h"

struct babyClass {
  model::Text course_id;
  model::Text course_date;  // shown as the server writes it
  model::Text breakfast;
  model::Text class_one;
  model::Text breakfast_after;
  model::Text class_two;
  model::Text lunch;
  model::Text siesta;
  model::Text class_three;

  static constexpr auto fields = model::fieldList<babyClass>({
      {"course_id", &babyClass::course_id},
      {"course_date", &babyClass::course_date},
      {"breakfast", &babyClass::breakfast},
      {"class_one", &babyClass::class_one},
      {"breakfast_after", &babyClass::breakfast_after},
      {"class_two", &babyClass::class_two},
      {"lunch", &babyClass::lunch},
      {"siesta", &babyClass::siesta},
      {"class_three", &babyClass::class_three},
  });
};
