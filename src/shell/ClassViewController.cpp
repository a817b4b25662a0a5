/*
 * Builds and runs the class hub: a timed advert carousel over the top quarter of the screen and a
 * grid of feature buttons under it, inside the tab's navigation stack. viewDidLoad builds both
 * views and starts the advert load. Each appearance reloads the unread count and resumes the
 * carousel timer, and viewDidAppear puts the name marquee on the navigation bar, which
 * viewWillDisappear takes off again. Views are held weakly, so every use locks them first and does
 * nothing once they are gone. The session-changed notification rebuilds the grid when the role
 * differs and redraws both bar items.
 */
#include "shell/ClassViewController.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "classnews/ActivityViewController.h"
#include "classnews/AlbumReleaseViewController.h"
#include "classnews/BabyAnwserViewController.h"
#include "classnews/BabyEvaluationViewController.h"
#include "classnews/BabycourseViewController.h"
#include "classnews/InformViewController.h"
#include "classnews/RecipesInformationViewController.h"
#include "classnews/TeaPushlingViewController.h"
#include "classnews/SendBigViewController.h"
#include "classnews/babyCourcuesViewController.h"
#include "model/NewCount.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "core/Utf8.h"
#include "expert/BabyReadingViewController.h"
#include "expert/ExpertsClassroomViewController.h"
#include "model/RecordMapper.h"
#include "net/TRWeb.h"
#include "safety/BabyPositioningViewController.h"
#include "safety/BusViewController.h"
#include "safety/SafeTransferViewController.h"
#include "safety/TeaBigSafeViewController.h"
#include "safety/TeaPositingViewController.h"
#include "ui/FreeButton.h"
#include "ui/Palette.h"
#include "ui/TextFrame.h"
#include "ui/TimerPause.h"

namespace {

// Grid order: a title's index is its button's tag and the case onClick takes. Each title's picture
// is the kImages entry at the same index, so the two lists must stay the same length and in step.
// Indexes 7 and 8 must stay the titles that kBusIndex and kNoticesIndex name.
const std::vector<std::string> kTitles = {"学生考勤", "宝贝定位", "校园活动", "班级相册", "宝贝食谱",
                                          "云课堂",   "宝贝评价", "校车管理", "通知"};
const std::vector<std::string> kImages = {"jisong", "dingwei", "huodong", "xiangce", "caipu",
                                          "ketang", "pingjia", "xiaocheguanli", "letter"};
constexpr const char* kNoticesTitle = "通知";

// The banner takes this share of the screen height; on a 667-point screen that is 166.75 points.
constexpr double kBannerShare = 0.25;
// The bars around the grid: status and navigation bar, tab bar, and a margin.
constexpr double kBarsAroundGrid = 64 + 49 + 20;
constexpr double kGridTitleSize = 16;
// A 15-point square whose corner radius is half its side, so the badge draws as a circle.
constexpr double kBadgeSide = 15;
constexpr double kBadgeRightInset = 30;
constexpr double kBadgeTop = 10;
constexpr double kBadgeFontSize = 11;
constexpr double kBarHeight = 44;
constexpr int kMarqueeFontSize = 20;

// The name's first character (a whole code point) followed by the role's word; the
// word alone for an empty name.
std::string shortName(const model::Text& name, const char* word) {
  std::string first;
  const std::string text = name.value_or("");
  // An absent name counts as empty. Decoding a whole code point keeps a multi-byte UTF-8 character
  // intact, where taking the first byte would cut a three-byte Chinese character in half.
  if (!text.empty()) {
    std::size_t pos = 0;
    platform::appendUtf8(first, platform::decodeNextCodePoint(text, pos));
  }
  return first + word;
}

}  // namespace

void ClassViewController::viewDidLoad() {
  view()->setBackgroundColor(platform::Color::white());
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  // Set before creatUI: creatGrid asks isTeacher, which reads the delegate's session through app.
  app = AppDelegate::shared();
  arr = kTitles;
  imgarr = kImages;
  ParserArray.clear();
  // The banner is built before the advert request, since the reply hands its pictures to the
  // carousel only if cycleSV still locks.
  creatUI();
  requestParser();
  auto delegate = app.lock();
  // Registers for the delegate's session-changed notification, naming the delegate as its sender.
  platform::NotificationCenter::defaultCenter().addObserver(sharedThis<ClassViewController>(),
                                                            &ClassViewController::sessionChanged,
                                                            AppDelegate::kSessionChangedNotification, delegate.get());
  // The left item is drawn at load only when there is a name to shorten; creatLeft still picks the
  // name by role.
  if (delegate && delegate->userInfo && (delegate->userInfo->teacher_name || delegate->userInfo->directer_name)) {
    creatLeft();
  }
}

void ClassViewController::viewWillAppear(bool) {
  // Reloaded every time the hub comes back on screen, not just once at load.
  requestListCount();
  // The carousel timer is paused while the hub is hidden and resumed here; a carousel without a
  // timer is left as it is.
  if (auto banner = cycleSV.lock(); banner && banner->timer()) resumeTimer(*banner->timer());
}

// Done at each appearance because the bar is shared by every screen of the stack; by now the stack
// is there to hold the marquee.
void ClassViewController::viewDidAppear(bool) { creatNav(); }

void ClassViewController::viewWillDisappear(bool) {
  // Taken off so the pushed screen's bar does not show the hub's name; creatNav adds a new one on
  // return.
  if (auto marquee = bigView.lock()) marquee->removeFromSuperview();
  bigView.reset();
  if (auto banner = cycleSV.lock(); banner && banner->timer()) pauseTimer(*banner->timer());
}

bool ClassViewController::isTeacher() const {
  auto delegate = app.lock();
  return delegate && delegate->userInfo && delegate->userInfo->isTeacher();
}

void ClassViewController::creatUI() {
  const double width = platform::Screen::main().width();
  const double height = platform::Screen::main().height();

  auto banner = std::make_shared<platform::ImageCarousel>(platform::Rect{0, 0, width, height * kBannerShare});
  banner->setAutoScrollTimeInterval(kBannerSeconds);
  banner->setCurrentPageDotColor(kBrandOrange);
  banner->setPageDotColor(platform::Color::white());
  banner->setPlaceholderImage(platform::Image::named("banner"));
  view()->addSubview(banner);
  cycleSV = banner;

  // With a 375x667 screen the grid is 667 − 166.75 − 133 = 367.25 points tall and starts at y =
  // 166.75.
  const double gridHeight = height - height * kBannerShare - kBarsAroundGrid;
  auto grid = std::make_shared<platform::ScrollView>(platform::Rect{0, height * kBannerShare, width, gridHeight});
  grid->setBackgroundColor(platform::Color::white());
  view()->addSubview(grid);
  gridArea_ = grid;
  creatGrid();
}

void ClassViewController::creatGrid() {
  auto grid = gridArea_.lock();
  if (!grid) return;
  std::vector<std::shared_ptr<platform::View>> old = grid->subviews();
  // Clearing the old buttons lets a role change rebuild the grid without stacking new buttons on
  // old ones.
  for (const auto& button : old) button->removeFromSuperview();

  // Records the role this grid was drawn for, which updateGridForRole compares against.
  gridForTeacher_ = isTeacher();
  const double cellWidth = platform::Screen::main().width() / 3;
  // Three columns and three rows: on 375x667 each cell is 125 by about 122.42 points.
  const double cellHeight = grid->frame().height() / 3;
  double x = 0;
  double y = 0;
  for (int i = 0; i < static_cast<int>(arr.size()); ++i) {
    // A teacher gets no bus button. The skip comes before the row check and before x moves on, so
    // the notices button (index 8) takes the middle cell of the third row and the right cell stays
    // empty. A director's third row is 6, 7, 8 at x 0, 125, 250.
    if (gridForTeacher_ && i == kBusIndex) continue;
    // A new row starts at every third index; positions are cut to whole points.
    if (i > 0 && i % 3 == 0) {
      x = 0;
      // Truncation keeps rows on whole points: y runs 0, 122, 244 for a 122.42-point cell.
      y = std::trunc(y + cellHeight);
    }
    auto button = std::make_shared<FreeButton>(platform::Rect{x, y, cellWidth, cellHeight});
    // The tag stays the index in arr even when the bus is skipped, so onClick's cases mean the
    // same in both grids.
    button->setTag(i);
    button->setTitle(arr[i]);
    button->setTitleColor(platform::Color::lightGray());
    button->titleLabel()->setFont(platform::Font::system(kGridTitleSize));
    button->titleLabel()->setTextAlignment(platform::TextAlignment::center);
    button->setImage(platform::Image::named(imgarr[i]));
    std::weak_ptr<ClassViewController> weak = weakThis<ClassViewController>();
    // The handler holds the hub weakly, so a button does not keep the hub alive; a tap after the
    // hub is gone does nothing.
    button->addTarget(this, "onClick:", [weak](platform::Control& control) {
      if (auto hub = weak.lock()) hub->onClick(control.tag());
    });
    grid->addSubview(button);
    x = std::trunc(x + cellWidth);

    // The badge goes on the button found by its title, not by kNoticesIndex. Its frame is in the
    // button's space: on a 125-point cell it sits at x 95, y 10.
    if (arr[i] == kNoticesTitle) {
      auto badge = std::make_shared<platform::Label>(
          platform::Rect{button->frame().width() - kBadgeRightInset, kBadgeTop, kBadgeSide, kBadgeSide});
      // Hidden until showBadge finds an unread count.
      badge->setHidden(true);
      badge->setTextAlignment(platform::TextAlignment::center);
      badge->setCornerRadius(kBadgeSide / 2);
      badge->setClipsToBounds(true);
      badge->setTextColor(platform::Color::white());
      badge->setBackgroundColor(platform::Color::redColor());
      badge->setFont(platform::Font::system(kBadgeFontSize));
      button->addSubview(badge);
      // labelCount now points at this grid's badge; the old badge went with its button.
      labelCount = badge;
    }
  }
  // Fills the new badge at once from the shared count, without waiting for the next reply.
  showBadge();
}

void ClassViewController::onClick(int tag) {
  // The role is read at each tap, not taken from when the grid was built.
  switch (tag) {
    case 0:
      if (isTeacher()) {
        pushHidingTabBar(std::make_shared<SafeTransferViewController>());
      } else {
        pushHidingTabBar(std::make_shared<TeaBigSafeViewController>());
      }
      break;
    case 1:
      if (isTeacher()) {
        pushHidingTabBar(std::make_shared<TeaPositingViewController>());
      } else {
        pushHidingTabBar(std::make_shared<BabyPositioningViewController>());
      }
      break;
    case 2:
      pushHidingTabBar(std::make_shared<ActivityViewController>());
      break;
    case 3:
      if (isTeacher()) {
        pushHidingTabBar(std::make_shared<AlbumReleaseViewController>());
      } else {
        pushHidingTabBar(std::make_shared<TeaPushlingViewController>());
      }
      break;
    case 4:
      btnn5();
      break;
    case 5:
      btnn6();
      break;
    case kBusIndex:
      pushHidingTabBar(std::make_shared<BusViewController>());
      break;
    case kNoticesIndex:
      openNotices();
      break;
    case 6:
      if (isTeacher()) {
        pushHidingTabBar(std::make_shared<BabyEvaluationViewController>());
      } else {
        pushHidingTabBar(std::make_shared<BabyAnwserViewController>());
      }
      break;
    default:
      break;
  }
}

void ClassViewController::btnn5() { pushHidingTabBar(std::make_shared<RecipesInformationViewController>()); }

void ClassViewController::btnn6() {
  if (isTeacher()) {
    pushHidingTabBar(std::make_shared<BabycourseViewController>());
  } else {
    pushHidingTabBar(std::make_shared<babyCourcuesViewController>());
  }
}

void ClassViewController::btnn7() { pushHidingTabBar(std::make_shared<ExpertsClassroomViewController>()); }

void ClassViewController::openNotices() {
  auto stack = navigationController();
  if (!stack) return;
  // The notices screen pops with the edge swipe as well as its back item.
  stack->interactivePopGestureRecognizer()->setEnabled(true);
  stack->interactivePopGestureRecognizer()->setDelegate({});
  pushHidingTabBar(std::make_shared<InformViewController>());
}

void ClassViewController::push() {
  if (isTeacher()) {
    pushHidingTabBar(std::make_shared<InformViewController>());
  } else {
    pushHidingTabBar(std::make_shared<SendBigViewController>());
  }
}

void ClassViewController::InformNavButton() {
  if (auto stack = navigationController()) stack->pushViewController(std::make_shared<InformViewController>(), true);
}

void ClassViewController::btnn8() { pushHidingTabBar(std::make_shared<BabyReadingViewController>()); }

void ClassViewController::pushHidingTabBar(const std::shared_ptr<platform::ViewController>& screen) {
  auto stack = navigationController();
  // Without a navigation stack the new screen is dropped and nothing shows.
  if (!stack) return;
  screen->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(screen, true);
}

void ClassViewController::sessionChanged(const platform::Notification&) {
  // The grid comes first so a role change rebuilds it; the left item and the marquee then follow
  // the new session.
  updateGridForRole();
  creatLeft();
  creatNav();
}

void ClassViewController::updateGridForRole() {
  // Rebuilding only on a role change keeps the grid and its badge as they are when the new session
  // has the same role.
  if (isTeacher() != gridForTeacher_) creatGrid();
}

// A refusal shows the server's message; a lost connection says nothing.
void ClassViewController::requestParser() {
  app::request(sharedThis<ClassViewController>(), "Face_getAdverts.do")
      .onTransportError([](ClassViewController&) {})
      .rows<TRParser>([](ClassViewController& self, std::vector<TRParser> adverts) {
        auto delegate = self.app.lock();
        // With the delegate gone the reply is dropped and ParserArray keeps the previous adverts.
        if (!delegate) return;
        self.ParserArray = std::move(adverts);
        std::vector<std::string> addresses;
        for (auto& advert : self.ParserArray) {
          // Each advert's image name is replaced by what TRWeb returns for it; an advert without
          // one is asked for with an empty name. addresses keeps the adverts' order, so carousel
          // page n is ParserArray[n].
          advert.advert_image = TRWeb::share().get(advert.advert_image.value_or(""));
          addresses.push_back(*advert.advert_image);
        }
        // One set of rows, this load's: the rows of earlier loads and runs go with it. A
        // reply without rows leaves the stored set as it was.
        if (!self.ParserArray.empty()) delegate->store().replaceAll(self.ParserArray);
        // The pictures reach the carousel only if it still exists.
        if (auto banner = self.cycleSV.lock()) banner->setImageURLs(std::move(addresses));
      });
}

void ClassViewController::showBadge() {
  auto badge = labelCount.lock();
  if (!badge) return;
  const NewCount& count = NewCount::share();
  // The shared count decides: under 1 hides the badge; otherwise its sumcolumn text is shown, with
  // an absent text shown as empty.
  if (count.intValue() < 1) {
    badge->setHidden(true);
    return;
  }
  badge->setText(count.sumcolumn.value_or(""));
  badge->setHidden(false);
}

// A background request: it fails silently.
void ClassViewController::requestListCount() {
  // The badge first shows the count already held, so it is up to date while the request is out.
  showBadge();
  app::request(sharedThis<ClassViewController>(), "Notify_getNoReadNoticeList.do")
      .onFailure([](ClassViewController&, const std::string&) {})
      .onTransportError([](ClassViewController&) {})
      .rows<NewCount>([askedIn = NewCount::share().signInTurn](ClassViewController& self, std::vector<NewCount> rows) {
        // The last row's count stands; no rows means none unread.
        model::Text count = "0";
        for (const auto& row : rows) count = row.sumcolumn;
        // Passes the sign-in turn captured when the request started, not the turn current when the
        // reply arrives.
        NewCount::share().set(askedIn, std::move(count));
        self.showBadge();
      });
}

void ClassViewController::creatLeft() {
  auto delegate = app.lock();
  if (!delegate || !delegate->userInfo) return;
  const TRuserInfos& session = *delegate->userInfo;
  std::string text;
  // Teacher is checked first, so a session that is both gets the teacher's item. Any other role
  // returns without touching the left item.
  if (session.isTeacher()) {
    text = shortName(session.teacher_name, "老师");
  } else if (session.isDirector()) {
    text = shortName(session.directer_name, "园长");
  } else {
    return;
  }
  navigationItem().setLeftBarButtonItem(platform::BarButtonItem::withTitle(text));
}

void ClassViewController::creatNav() {
  auto delegate = app.lock();
  if (!delegate || !delegate->userInfo) return;
  const TRuserInfos& session = *delegate->userInfo;
  model::Text text;
  if (session.isTeacher()) {
    text = session.class_name;
  } else if (session.isDirector()) {
    text = session.kindergarten_name;
  } else {
    return;
  }
  auto stack = navigationController();
  // An absent name or a missing stack returns before the old marquee is removed, so that marquee
  // stays.
  if (!text || !stack) return;

  // One marquee at a time: a call while one stands (a sign-in on a shown hub) replaces it.
  if (auto old = bigView.lock()) old->removeFromSuperview();
  const double third = platform::Screen::main().width() / 3;
  // The container covers the middle third of the 44-point bar; clipping hides the label wherever
  // it runs outside.
  auto container = std::make_shared<platform::View>(platform::Rect{third, 0, third, kBarHeight});
  container->setClipsToBounds(true);
  stack->navigationBar()->addSubview(container);
  bigView = container;

  const double textWidth =
      TextFrame::textStr(*text, kMarqueeFontSize, {std::numeric_limits<float>::max(), kBarHeight}).width;
  auto label = std::make_shared<platform::Label>(platform::Rect{0, 0, textWidth, kBarHeight});
  label->setText(*text);
  label->setTextColor(platform::Color::white());
  label->setFont(platform::Font::system(kMarqueeFontSize));
  label->setTextAlignment(platform::TextAlignment::center);
  label->setNumberOfLines(1);
  container->addSubview(label);

  // A wider name starts just outside the container's right edge and moves linearly to x =
  // −textWidth, fully out on the left, over 5 seconds, repeated 999999 times. With third = 125 and
  // textWidth = 200 it travels 325 points per run.
  if (textWidth > third) {
    // Runs right to left through the middle third of the bar.
    label->setFrame({third, 0, textWidth, kBarHeight});
    platform::AnimationOptions options;
    options.timing = platform::AnimationTiming::linear;
    options.repeatCount = kMarqueeRepeats;
    options.name = kMarqueeAnimation;
    platform::View::animate(
        kMarqueeSeconds, [&] { label->setFrame({-textWidth, 0, textWidth, kBarHeight}); }, {}, options);
  } else {
    // A name that fits fills the container and is centred in it.
    label->setFrame({0, 0, third, kBarHeight});
  }
}
