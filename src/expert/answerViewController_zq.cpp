/*
 * Builds the question feed screen. viewDidLoad makes a FeedTable for question cells with this
 * screen as its host, creatUI attaches it to a plain table and adds the ask bar item, and the
 * sample posts are loaded after that. Deleting takes two steps that share pendingDelete_:
 * feedDeleteTapped keeps the tapped row's record and shows the alert, and clickedButtonAtIndex
 * takes that record back and removes whichever row holds it at that moment.
 */
#include "expert/answerViewController_zq.h"

#include "app/AppDelegate.h"
#include "richfeed/FeedSamples.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "core/DebugLog.h"
#include "ui/BarItems.h"

answerViewController_zq::~answerViewController_zq() { platform::debugLog("销毁"); }

void answerViewController_zq::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  app_ = AppDelegate::shared();
  setTitle("我的提问");
  feed_ = std::make_shared<FeedTable>(weakThis<platform::ViewController>(), weakThis<answerViewController_zq>(),
                                      FeedCellKind::questions);
  creatUI();
  feed_->loadTextData(makeFeedSamples(FeedSampleVariant::questions).posts);
}

void answerViewController_zq::creatUI() {
  addBackItem(*this);
  std::weak_ptr<answerViewController_zq> weak = weakThis<answerViewController_zq>();
  // The weak capture keeps the bar item from holding the screen alive, and a tap after the screen
  // is gone does nothing.
  auto ask = platform::BarButtonItem::withImage("tiwenti", [weak] {
    if (auto screen = weak.lock()) screen->pushSend();
  });
  ask->setStyle(platform::BarButtonItemStyle::plain);
  ask->setTintColor(platform::Color::white());
  navigationItem().setRightBarButtonItem(ask);

  // As large as the view will be below the bars (the tab bar is hidden), so that the last
  // row can be scrolled into sight.
  const auto& screen = platform::Screen::main();
  auto table = std::make_shared<platform::TableView>(
      platform::Rect{0, 0, screen.width(),
                     screen.height() - platform::Screen::kStatusBarHeight - platform::Screen::kNavigationBarHeight},
      platform::TableViewStyle::plain);
  feed_->attach(table);
  view()->addSubview(table);
}

void answerViewController_zq::pushSend() {
  auto delegate = app_.lock();
  auto composer = delegate ? delegate->makeFeatureScreen("PublishingViewController") : nullptr;
  if (auto stack = navigationController(); composer && stack) stack->pushViewController(composer, true);
}

void answerViewController_zq::feedDeleteTapped(int row) {
  pendingDelete_ = feed_->recordAt(row);
  if (!pendingDelete_) return;
  auto alert = std::make_shared<platform::AlertView>(
      "", kConfirmDelete, std::static_pointer_cast<platform::AlertViewDelegate>(sharedThis<answerViewController_zq>()),
      "取消", std::vector<std::string>{"确认"});
  alert->show();
}

void answerViewController_zq::clickedButtonAtIndex(platform::AlertView&, int index) {
  // Moved out so that either button clears the pending record. The row is found again from the
  // record, so the post removed is the one that was tapped even if rows moved while the alert was
  // up.
  auto record = std::move(pendingDelete_);
  if (index == 1 && record) feed_->removeRow(feed_->rowOf(record));
}
