#pragma once
// The segmented page header: a row of equal page buttons with an orange underline
// under the selected one, above a sideways-paging scroll view `scr` into which the
// owner puts its pages (page i at x = i × screen width). A tap on a button, or a
// swipe of the pages that comes to rest, selects a page: the underline and the pages
// move over 0.1 s, then the owner hears the page index once.
//
// Laid out on the screen width, as the screens that use it are as wide as the screen;
// the pages' offset follows the header's own width.

#include <memory>
#include <string>
#include <vector>

#include "views/Button.h"
#include "views/ImageView.h"
#include "views/ScrollView.h"

class ThreeBtn_zqDelegata {
 public:
  virtual ~ThreeBtn_zqDelegata() = default;
  virtual void onClick(int page) = 0;
};

class ThreeBtn_zq : public platform::View {
 public:
  static constexpr double kButtonHeight = 40;
  static constexpr double kLineHeight = 3;
  static constexpr double kSlideSeconds = 0.1;

  ThreeBtn_zq(platform::Rect frame, const std::vector<std::string>& titles);

  // A button's action: selects its page.
  void changeTab(platform::Button& button);
  // Selects the button's page: it becomes the one selected button and stops taking
  // touches (so tapping it again sends nothing); the underline and the pages slide to
  // it and the owner hears its index when the slide is over.
  void SendBtn(platform::Button& button);

  // Events of `scr`.
  void scrollViewDidScroll(platform::ScrollView& scrollView);
  void scrollViewDidEndDecelerating(platform::ScrollView& scrollView);

  std::shared_ptr<platform::ScrollView> scr;
  std::weak_ptr<ThreeBtn_zqDelegata> delegata;
  std::vector<std::shared_ptr<platform::Button>> btnAll;
  std::shared_ptr<platform::ImageView> line;
  int lineCount = 0;  // the page index last derived from the scroll position

 private:
  class PagingEvents;
  std::shared_ptr<PagingEvents> pagingEvents_;  // the scroll view holds it weakly
};
