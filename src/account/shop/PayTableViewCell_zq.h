#pragma once
// The wallet's block of top-up choices, 136 points high: a heading and two ways to
// pay, the first one marked. Shown as a plain view; nothing in it takes an action.

#include <memory>
#include <vector>

#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class PayTableViewCell_zq : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 136;

  PayTableViewCell_zq();

  void layoutSubviews() override;

 private:
  struct Choice {
    std::shared_ptr<platform::ImageView> icon;
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::ImageView> mark;
  };

  std::shared_ptr<platform::Label> heading_;
  std::vector<Choice> choices_;
  std::vector<std::shared_ptr<platform::View>> lines_;
};
