/*
 * Keeps each student's roll-call mark in kept_, found by student id through a linear search. show
 * copies the kept marks onto newly shown rows and keeps students it has not seen before. flip
 * changes the shown rows and the kept copy together. record reads only the kept copies.
 */
#include "safety/CheckMarks.h"

namespace {

std::string idOf(const TRStduent& student) { return student.student_id.value_or(""); }

}  // namespace

TRStduent* CheckMarks::keptCopyOf(const std::string& id) {
  for (auto& copy : kept_) {
    if (idOf(copy) == id) return &copy;
  }
  return nullptr;
}

void CheckMarks::show(std::vector<TRStduent>& rows) {
  for (auto& row : rows) {
    if (const TRStduent* copy = keptCopyOf(idOf(row))) {
      row.isCLick = copy->isCLick;
    } else {
      kept_.push_back(row.copy());
    }
  }
}

void CheckMarks::flip(std::vector<TRStduent>& shown, std::size_t row) {
  if (row >= shown.size()) return;
  const std::string id = idOf(shown[row]);
  // isCLick true means the student is left out, so a tap on an included row (false) sets true on
  // every row of that id.
  const bool leftOut = !shown[row].isCLick;
  for (auto& other : shown) {
    if (idOf(other) == id) other.isCLick = leftOut;
  }
  if (TRStduent* copy = keptCopyOf(id)) copy->isCLick = leftOut;
}

CheckMarks::Record CheckMarks::record() const {
  Record record;
  bool first = true;
  for (const auto& copy : kept_) {
    if (copy.isCLick) continue;
    // Commas go only between entries, so two included students give "id1,id2".
    if (!first) {
      record.ids += ',';
      record.names += ',';
    }
    first = false;
    record.ids += idOf(copy);
    record.names += copy.student_name.value_or("");
  }
  return record;
}
