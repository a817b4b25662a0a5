#pragma once
// The bottom bar of the recipient pickers: choose-all on the left, confirm on the
// right, on pale grey. chooseAllBtn shows "dui", or "dui2" while selected; its selected
// state says that every row was chosen with it. The pickers set and clear it: a tap
// does not toggle it by itself.

#include <memory>
#include <string>

#include "views/Button.h"
#include "views/View.h"

class chooseAllTableViewCell : public platform::View {
 public:
  static constexpr double kHeight = 44;
  static constexpr const char* kChooseAllTitle = "全选";
  static constexpr const char* kSureTitle = "确定";

  explicit chooseAllTableViewCell(platform::Rect frame);

  std::string className() const override { return "chooseAllTableViewCell"; }

  std::shared_ptr<platform::Button> chooseAllBtn;
  std::shared_ptr<platform::Button> sure;
};
