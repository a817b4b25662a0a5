#pragma once
// A clear overlay over a whole screen that holds one view (the saved-account list) and
// goes away on any tap that does not land on a row of a list inside it.

#include <memory>

#include "views/GestureRecognizer.h"
#include "views/View.h"

class showView : public platform::View {
  struct Key {};

 public:
  // The class name of a table row's content view, where a row's touches land.
  static constexpr const char* kRowContentClass = "UITableViewCellContentView";
  static constexpr const char* kTestId = "savedAccountsOverlay";

  // The overlay at `frame` holding `held`. Made here and not by make_shared: its tap
  // recogniser can only be attached to a view that is already owned.
  static std::shared_ptr<showView> make(platform::Rect frame, const std::shared_ptr<platform::View>& held);
  showView(Key, platform::Rect frame);

  // The tap recogniser's action: takes the overlay, and what it holds, off the screen.
  void onClick();

 private:
  class RowTouchFilter;
  std::shared_ptr<RowTouchFilter> rowTouchFilter_;  // the recogniser holds it weakly
};
