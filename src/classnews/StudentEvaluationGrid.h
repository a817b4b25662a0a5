#pragma once
// "宝贝评价": the students of one class as a three-column grid under a name search; a
// tap on a student opens the student's evaluation. The teacher's and the director's
// screens differ in where the class comes from and in what stands above the search
// row; this is what they share (loads and refusals as every student grid has them).

#include "app/StudentGridScreen.h"
#include "ui/SafeTransferCollectionViewCell.h"
#include "ui/StudentSearchRow.h"

class StudentEvaluationGrid : public StudentGridScreen {
 public:
  // The search button's stable id, as the driver and the console name it.
  static constexpr const char* kSearchTestId = StudentSearchRow::kButtonTestId;

  StudentEvaluationGrid() : StudentGridScreen(tiles(&SafeTransferCollectionViewCell::setViewWith1)) {}

 protected:
  // The title, the back item and the search row at `top` with the grid below it.
  void creatcollection(double top);
  // Opens the tapped student's evaluation.
  void tappedStudent(std::size_t row) override;
};
