#pragma once
// A recipe row: an orange dot and the day in orange, then the five meal texts in
// light grey, each wrapped over as many lines as it needs.

#include <memory>
#include <string>

#include "classnews/BabyLists.h"
#include "views/Label.h"
#include "views/TableView.h"

class topTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "Cell";

  topTableViewCell();

  // Fills the labels from `day` and lays the meal texts out one under another.
  void setVirWithBabyList(const BabyLists& day);
  // The height of the row that shows `day`: the same as its getHeight.
  static double setHeight(const BabyLists& day) { return day.getHeight(); }

  std::weak_ptr<platform::Label> timeLabel;
  std::weak_ptr<platform::Label> moringLabel;
  std::weak_ptr<platform::Label> leaveLabel;
  std::weak_ptr<platform::Label> lanchLabel;
  std::weak_ptr<platform::Label> lanchsLabel;
  std::weak_ptr<platform::Label> eventLabel;

 private:
  void initUI();
};
