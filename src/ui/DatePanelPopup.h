#pragma once
// The date panel of a screen that loads by date, in its popup. The panel is made once
// with the screen, so it reopens on the day last turned to, confirmed or not.

#include <functional>
#include <memory>
#include <string>

#include "controllers/PopupPresenter.h"
#include "controllers/ViewController.h"
#include "ui/TImeTableViewCell.h"

// Puts the date item on `screen`'s bar: the picture "riqi" tinted white, running `open`.
void addDateItem(platform::ViewController& screen, std::function<void()> open);

class DatePanelPopup {
 public:
  // The panel's frame before the popup centres it: 15 points in from either side.
  explicit DatePanelPopup(const std::shared_ptr<TimeTableViewDelegata>& owner);

  // Shows the panel over `screen`, with the presenter's spring animation.
  void open(platform::ViewController& screen);
  void close();
  bool isOpen() const { return popup_.isShown(); }
  // The day on the panel's wheel, "yyyy-MM-dd".
  const std::string& timeStr() const { return timeView->timeStr; }

  std::shared_ptr<TImeTableViewCell> timeView;

 private:
  platform::PopupPresenter popup_;
};
