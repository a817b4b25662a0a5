// Whom a roll call sends: kept copies of every student shown, each once, their marks
// surviving later searches and shown again with them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "safety/CheckMarks.h"

namespace {

// Each sample student has status "1" and a device of "860" plus its id. That device is what the
// kept copies are later checked to lack.
TRStduent row(const std::string& id, const std::string& name) {
  TRStduent student;
  student.student_id = id;
  student.student_name = name;
  student.status = "1";
  student.gps_id = "860" + id;
  return student;
}

const std::vector<TRStduent> kClass = {row("1", "黄俊熙"), row("2", "吴可馨"), row("3", "周子墨")};

// Reads each row's mark in row order; true means the student is left out.
std::vector<bool> marksOf(const std::vector<TRStduent>& rows) {
  std::vector<bool> out;
  for (const auto& r : rows) out.push_back(r.isCLick);
  return out;
}

// The record lists ids and names joined by commas, in the order students were first shown. A shown
// student counts once, whether or not a later search hides them.
TEST(CheckMarks, TheRecordNamesEveryIncludedStudentOnceInTheOrderFirstShown) {
  struct Case {
    const char* what;
    std::function<void(CheckMarks&)> steps;
    std::string ids;
    std::string names;
  };
  const Case cases[] = {
      {"nothing shown", [](CheckMarks&) {}, "", ""},
      {"the whole class, untouched",
       [](CheckMarks& marks) {
         auto shown = kClass;
         marks.show(shown);
       },
       "1,2,3", "黄俊熙,吴可馨,周子墨"},
      {"every student left out",
       [](CheckMarks& marks) {
         auto shown = kClass;
         marks.show(shown);
         for (std::size_t i = 0; i < shown.size(); ++i) marks.flip(shown, i);
       },
       "", ""},
      {"one left out and taken back",
       [](CheckMarks& marks) {
         auto shown = kClass;
         marks.show(shown);
         marks.flip(shown, 1);
         marks.flip(shown, 1);
       },
       "1,2,3", "黄俊熙,吴可馨,周子墨"},
      {"students of an earlier search are still sent",
       [](CheckMarks& marks) {
         // Student 3 is shown first and student 1 by a later search, so both are sent, as "3,1".
         std::vector<TRStduent> first = {kClass[2]};
         marks.show(first);
         std::vector<TRStduent> second = {kClass[0]};
         marks.show(second);
       },
       "3,1", "周子墨,黄俊熙"},
      {"a reply listing a student twice",
       [](CheckMarks& marks) {
         // Student 1 appears twice in one reply but is recorded only once.
         std::vector<TRStduent> shown = {kClass[0], kClass[1], kClass[0]};
         marks.show(shown);
       },
       "1,2", "黄俊熙,吴可馨"},
      {"a student left out, hidden by a search and shown again",
       [](CheckMarks& marks) {
         // Student 1 is left out, then hidden by a search showing only student 2, then shown
         // again. It stays out, leaving "2,3".
         auto shown = kClass;
         marks.show(shown);
         marks.flip(shown, 0);
         std::vector<TRStduent> other = {kClass[1]};
         marks.show(other);
         auto again = kClass;
         marks.show(again);
       },
       "2,3", "吴可馨,周子墨"},
      {"a first student without an id or name",
       [](CheckMarks& marks) {
         // A default student has an empty id and name. It still takes the first place, which gives
         // ",1" and ",黄俊熙".
         std::vector<TRStduent> shown = {TRStduent{}, kClass[0]};
         marks.show(shown);
       },
       ",1", ",黄俊熙"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CheckMarks marks;
    c.steps(marks);
    const auto record = marks.record();
    EXPECT_EQ(record.ids, c.ids);
    EXPECT_EQ(record.names, c.names);
  }
}

TEST(CheckMarks, AStudentShownAgainTakesItsKeptMarkAndATapFlipsEveryRowOfThatStudent) {
  CheckMarks marks;
  auto shown = kClass;
  marks.show(shown);
  marks.flip(shown, 2);
  EXPECT_EQ(marksOf(shown), (std::vector<bool>{false, false, true}));

  // The reply's rows come unmarked; the kept copies mark them.
  std::vector<TRStduent> again = {kClass[2], kClass[0], kClass[2]};
  marks.show(again);
  // Both rows of student 3 take the kept mark true, including the duplicate at index 2.
  EXPECT_EQ(marksOf(again), (std::vector<bool>{true, false, true}));

  // Flipping row 0 unmarks every row of student 3, and its kept copy too. The kept copies are in
  // first-shown order, so student 3 is at index 2.
  marks.flip(again, 0);
  EXPECT_EQ(marksOf(again), (std::vector<bool>{false, false, false}));
  ASSERT_EQ(marks.kept().size(), 3u);
  EXPECT_FALSE(marks.kept()[2].isCLick);

  // A tap past the rows changes nothing.
  marks.flip(again, 7);
  // Student 3 was flipped back, so all three are sent again.
  EXPECT_EQ(marks.record().ids, "1,2,3");
  // The kept copies carry no watch.
  EXPECT_FALSE(marks.kept()[0].gps_id);
}

}  // namespace
