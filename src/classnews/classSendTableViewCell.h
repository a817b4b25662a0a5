#pragma once
// The picture row of the post composers: the picked pictures three to a line, each a
// button that opens the picture viewer, and the add button in the next place, hidden
// once the post holds nine pictures.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "classnews/PickedPictures.h"
#include "views/Button.h"
#include "views/TableViewCell.h"

class classChooseImageDelegata {
 public:
  virtual ~classChooseImageDelegata() = default;
  // The add button was tapped.
  virtual void chooseImage() = 0;
  // The picture at `index` (from 0, in picking order) was tapped.
  virtual void deleImage(int index) = 0;
};

class classSendTableViewCell : public platform::TableViewCell {
 public:
  static constexpr int kAddButtonTag = 1000;
  static constexpr const char* kAddButtonId = "add-picture";

  using platform::TableViewCell::TableViewCell;
  std::string className() const override { return "classSendTableViewCell"; }

  // Rebuilds the buttons for `pictures`. Picture i (test id "picture-<i+1>") sits at
  // (15 + c(a + 15), 10 + r(a + 15)), c = i mod 3, r = i div 3, a = (W − 60) ÷ 3.
  void creatImage(const PickedPictures& pictures);
  // The row's height for `count` pictures: a third of the screen less 20 for every line
  // begun, in whole points, the add button's line included while it shows.
  static double getHeight(std::size_t count);

  // The picture buttons, newest first, then the add button last.
  std::vector<std::shared_ptr<platform::Button>> btnArray;
  std::weak_ptr<classChooseImageDelegata> delegata;

 private:
  void chooseimg_click();
  void delete_img(int index);
};
