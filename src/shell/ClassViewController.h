#pragma once
// The root screen of the first tab, "班级": the class hub. An advert banner across the
// top quarter of the screen that moves on every 3 seconds, a three-column grid of the
// class features for the user's role below it with the unread-notice badge on "通知",
// the user's short name as the left bar item, and the class name (teacher) or the
// kindergarten name (director) in the middle of the bar, scrolling when it is too
// wide to stand.
//
// A teacher is a session whose roleType is "2"; every other role, and no session,
// gets the director's grid. A grid button opens its feature's screen for the role
// at tap time; a button whose screen is not built yet opens nothing.

#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "core/NotificationCenter.h"
#include "model/TRParser.h"
#include "views/Button.h"
#include "views/ImageCarousel.h"
#include "views/Label.h"
#include "views/ScrollView.h"
#include "views/View.h"

class AppDelegate;

class ClassViewController : public platform::ViewController {
 public:
  static constexpr int kBusIndex = 7;
  static constexpr int kNoticesIndex = 8;
  static constexpr double kBannerSeconds = 3;
  static constexpr double kMarqueeSeconds = 5;
  static constexpr double kMarqueeRepeats = 999999;
  static constexpr const char* kMarqueeAnimation = "testAnimation";

  // The left bar item: the user's name cut to its first character, followed by "老师"
  // (teacher) or "园长" (director); none for any other role.
  void creatLeft();
  // The marquee: the class or kindergarten name in the middle third of the bar, in
  // place of any marquee this hub put there before.
  void creatNav();
  // Loads the banner's pictures, keeping them in the TRParser table in place of the
  // rows kept before; a reply without rows keeps the rows as they were.
  void requestParser();
  // Shows the shared unread count at once, then reloads it from the server.
  void requestListCount();
  // The banner and the grid.
  void creatUI();
  // Builds the grid again when the session's role asks for another one than the grid
  // shown: a sign-in that succeeds after the hub was built without a session.
  void updateGridForRole();
  // A grid button: opens the screen of the button's tag for the role at tap time.
  void onClick(int tag);
  // "宝贝食谱": the recipes.
  void btnn5();
  // "云课堂": the teacher's or the director's course schedule.
  void btnn6();
  // Nothing sends this in this edition: the expert classroom.
  void btnn7();
  // "通知": the notices, with the edge swipe back switched on.
  void openNotices();
  // Nothing sends these two in this edition: the notices for a teacher and the
  // director's sent notices otherwise; the notices with the tab bar left showing.
  void push();
  void InformNavButton();
  // Nothing sends this in this edition either: baby reading, the tab bar hidden.
  void btnn8();
  // The session changed under the hub: the grid, the left item and the marquee follow it.
  void sessionChanged(const platform::Notification& notification);

  // Held weakly: the delegate owns the tab shell that holds this hub.
  std::weak_ptr<AppDelegate> app;
  // The grid's titles and image names, in grid order (a button's tag is its index).
  std::vector<std::string> arr;
  std::vector<std::string> imgarr;
  // The adverts of the last banner reply, as stored.
  std::vector<TRParser> ParserArray;
  std::weak_ptr<platform::ImageCarousel> cycleSV;
  // The badge on the notices button.
  std::weak_ptr<platform::Label> labelCount;
  // The marquee's container while it is on the bar.
  std::weak_ptr<platform::View> bigView;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  bool isTeacher() const;
  void creatGrid();
  // Pushes `screen` with the tab bar hidden while it is shown.
  void pushHidingTabBar(const std::shared_ptr<platform::ViewController>& screen);
  void showBadge();

  std::weak_ptr<platform::ScrollView> gridArea_;
  bool gridForTeacher_ = false;
};
