#pragma once
// "我的提问": the sample question posts as a feed (FeedTable with the Q&A cells): fold
// a long text or a long reply list, open a picture, reply to a post or to a reply's
// author, copy a reply by a long press, and delete a post after "确定删除！". The right
// bar item opens the post composer. Everything stays in memory: the screen sends no
// request, and a new screen starts from the full sample again. The tab bar is hidden
// while it shows.

#include <memory>

#include "richfeed/FeedTable.h"
#include "controllers/AlertView.h"
#include "controllers/ViewController.h"

class AppDelegate;

class answerViewController_zq : public platform::ViewController,
                                public FeedTableHost,
                                public platform::AlertViewDelegate {
 public:
  answerViewController_zq() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kConfirmDelete = "确定删除！";

  ~answerViewController_zq() override;
  std::string className() const override { return "answerViewController_zq"; }

  // Opens the post composer.
  void pushSend();
  // A row's "删除": asks to confirm; "确认" deletes the post that row showed at the tap.
  void feedDeleteTapped(int row) override;
  void clickedButtonAtIndex(platform::AlertView& alert, int index) override;

  const std::shared_ptr<FeedTable>& feed() const { return feed_; }
  std::shared_ptr<platform::TableView> mainTable() const { return feed_ ? feed_->table() : nullptr; }

 protected:
  void viewDidLoad() override;

 private:
  void creatUI();

  std::weak_ptr<AppDelegate> app_;
  std::shared_ptr<FeedTable> feed_;
  std::shared_ptr<YMTextData> pendingDelete_;  // the record of the row whose "删除" was tapped
};
