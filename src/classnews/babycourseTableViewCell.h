#pragma once
// A day of the course schedule, 315 points high: seven rows of 45, the slot names in the
// left half and what is planned for each as buttons in the right half. A tap on a plan
// goes to the delegate; the names do nothing.

#include <array>
#include <memory>
#include <vector>

#include "classnews/babyClass.h"
#include "views/Button.h"
#include "views/TableView.h"

class babycourseTableViewCellDelegata {
 public:
  virtual ~babycourseTableViewCellDelegata() = default;
  virtual void onTap(platform::Button& button) = 0;
};

class babycourseTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "Cellcellvideo";
  static constexpr double kSlotHeight = 45;
  static constexpr int kSlots = 7;
  static constexpr double kHeight = kSlotHeight * kSlots;
  static constexpr std::array<const char*, kSlots> kSlotNames = {"早餐", "课堂一", "课间餐", "课堂二",
                                                                  "午餐", "午睡",   "课堂三"};
  // The day's field shown beside each slot name, in slot order.
  static constexpr std::array<model::Text babyClass::*, kSlots> kSlotFields = {
      &babyClass::breakfast, &babyClass::class_one, &babyClass::breakfast_after, &babyClass::class_two,
      &babyClass::lunch,     &babyClass::siesta,    &babyClass::class_three};

  babycourseTableViewCell();

  // The plans of `day`, slot by slot; a slot the row lacks shows no text.
  void setViewWith(const babyClass& day);
  // A plan button's action.
  void onClick(platform::Button& button);

  std::vector<std::shared_ptr<platform::Button>> btnArray;
  std::weak_ptr<babycourseTableViewCellDelegata> delegata;

 private:
  void initUI();
};
