#pragma once
// The tags of an evaluation: one bordered button per label, in wrapping rows. Built
// from label rows the tags are selectable (grey until chosen, orange when chosen) and
// report each tap to `delegata`; built from names they are orange and take no taps.
// The view's height is allHeight, known once it is built.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/TRLabel.h"
#include "views/Button.h"
#include "views/View.h"

class headerDelegata {
 public:
  virtual ~headerDelegata() = default;
  // The tag at `position` of the list the view was built from was tapped.
  virtual void sendtitle(std::size_t position) = 0;
};

class headerView : public platform::View {
 public:
  static constexpr double kTagHeight = 20;
  static constexpr double kRowStep = 30;
  static constexpr double kLeft = 15;
  static constexpr double kTop = 5;
  static constexpr int kFontSize = 14;

  explicit headerView(platform::Rect frame = {});

  // Selectable tags, one per label, by its label_name.
  void initTitle(const std::vector<TRLabel>& labels);
  // Read-only tags, one per name.
  void initTitles(const std::vector<std::string>& names);

  // Every tag's action.
  void onClick(platform::Button& button);

  std::vector<std::shared_ptr<platform::Button>> titleArray;  // the tags in list order
  std::weak_ptr<headerDelegata> delegata;
  double x = kLeft;
  double y = kTop;
  double h = kTagHeight;
  double allHeight = 0;

 private:
  void layOut(const std::vector<std::string>& texts, bool selectable);
};
