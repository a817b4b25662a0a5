#pragma once
// The chosen words as chips over a list: orange outlined labels laid out in lines,
// each with a small close button on its top right corner that tells the delegate the
// chip's index (test ids "chipClose0", "chipClose1", ...). allHeight is the height the
// list gives it as a section header.

#include <memory>
#include <string>
#include <vector>

#include "views/Button.h"
#include "views/Label.h"
#include "views/View.h"

class headersDelegata {
 public:
  virtual ~headersDelegata() = default;
  virtual void deleTitlt(int index) = 0;
};

class headerViews : public platform::View {
 public:
  // `ids` travel with the words; the chips show the words alone.
  headerViews(const std::vector<std::string>& words, const std::vector<std::string>& ids);

  void setDelegata(std::weak_ptr<headersDelegata> delegate) { delegata = std::move(delegate); }

  std::vector<std::shared_ptr<platform::Label>> titleArray;
  std::vector<std::shared_ptr<platform::Button>> btnArray;
  std::weak_ptr<headersDelegata> delegata;
  double allHeight = 0;

 private:
  void creatUITitles(const std::vector<std::string>& words);
  void onClick(int index);

  double x = 15;
  double y = 5;
  double h = 20;
};
