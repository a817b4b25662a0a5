#pragma once
// The filter panel: one toggle chip per word, laid out in lines from the left, and the
// buttons "确定" and "取消" under a line. A chip's title is light grey, orange when
// selected, and its border follows. "确定" hands the selected words and their indexes
// (as decimal text) to the delegate in word order; "取消" only tells it. Touches
// between the chips land on a backdrop that does nothing, so they do not close the
// pop-over the panel sits in. An empty word list builds nothing (allHeight 0).
// The chips carry the test ids "tag0", "tag1", ... (a word may stand several times).

#include <memory>
#include <string>
#include <vector>

#include "views/Button.h"
#include "views/View.h"

class ExpertskownTableViewDelegata {
 public:
  virtual ~ExpertskownTableViewDelegata() = default;
  virtual void cancel() = 0;
  // The selected words and their indexes in the word list, as decimal text.
  virtual void sure(std::vector<std::string> words, std::vector<std::string> ids) = 0;
};

class ExpertskownTableViewCell : public platform::View {
 public:
  static constexpr double kChipHeight = 20;

  explicit ExpertskownTableViewCell(const std::vector<std::string>& words);

  // Marks the chips at these indexes selected; an index that names no chip is passed over.
  void compare(const std::vector<std::string>& ids);
  void setDelegata(std::weak_ptr<ExpertskownTableViewDelegata> delegate) { delegata = std::move(delegate); }

  std::vector<std::shared_ptr<platform::Button>> btnArray;
  std::weak_ptr<ExpertskownTableViewDelegata> delegata;
  double allHeight = 0;

 private:
  void creatUITitles(const std::vector<std::string>& words);
  void show(platform::Button& chip);
  void sure();
  void cancel();
  static void markSelected(platform::Button& chip, bool selected);

  double x = 15;
  double y = 20;
  double h = kChipHeight;
};
