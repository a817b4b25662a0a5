#pragma once
// Whom a roll call sends. Every student is included until a tap leaves the student
// out (another tap includes the student again). The marking screen narrows its grid by
// name, so a student may be shown, hidden by a later search and shown again: the marks
// live in kept copies, one for every student shown since the marking opened, and the
// copies alone decide what is sent, hidden students included.
//
// - A student enters the kept copies once, at the first search that shows it, even
//   when one reply lists it twice; later searches keep its mark.
// - A student shown again takes its kept copy's mark, so the grid shows what is sent.
// - The record names every included student once, in the order first shown.

#include <cstddef>
#include <string>
#include <vector>

#include "model/TRStduent.h"

class CheckMarks {
 public:
  // The rows a check record sends: ids and names, each joined by ",".
  struct Record {
    std::string ids;
    std::string names;
  };

  // Takes the rows of a new search: new students get kept copies, and every row takes
  // its kept copy's mark.
  void show(std::vector<TRStduent>& rows);
  // A tap on `shown[row]`: flips that student's mark, on its kept copy and on every
  // shown row of the same id. A row out of range changes nothing.
  void flip(std::vector<TRStduent>& shown, std::size_t row);
  // The included students, in the order first shown; empty texts when none.
  Record record() const;

  const std::vector<TRStduent>& kept() const { return kept_; }

 private:
  TRStduent* keptCopyOf(const std::string& id);

  std::vector<TRStduent> kept_;
};
