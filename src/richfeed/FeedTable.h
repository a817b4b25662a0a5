#pragma once
// The feed behaviour that the Q&A feed, the expert classroom's Q&A page and the
// favourites' Q&A tab share, for one table that a host screen owns and places (the
// screen's only table, or one page of a pager).
//
// The feed is the table's data source and delegate and the cells' delegate:
// - loadTextData lays the posts out on the background queue (both fold states of each
//   text, the reply lines, the likes line, the pictures) at the width of the host's
//   view, and hands the finished records to the user-interface thread, which installs
//   them and reloads the table: until then the table has no rows.
// - a row is as high as YMTextData::rowHeight says; folding the text or the reply list
//   stores the record and reloads the table.
// - a long press on a reply line copies that reply's text (without names) to the
//   general pasteboard; a long press on a post's text copies it in the cell.
// - a tap on a picture opens the picture viewer on that picture, over a black backdrop
//   as large as the screen's view; a single tap fades both out in 0.5 s and removes
//   them.
// - a row's reply button asks the pop menu (which never shows) for its choice: reply
//   opens the reply bar for that row's post, like turns the current user's like on or
//   off. Scrolling, tapping or holding a reply line closes the menu.
// - a tap on a reply line's plain text opens the reply bar answering that reply's
//   author ("回复X:"). One bar at a time, at the bottom of the screen's view; while it is
//   open its dimmed area takes every tap.
// - a reply sent is appended to the post the bar was opened for, under the current
//   user's name (kFeedCurrentUser), and its row goes back to folded text and collapsed
//   replies. A post whose row was deleted before the send takes nothing.
// - removeRow takes a row out and restamps the cells still on screen, so that every
//   later action of a cell (its stamp, its buttons) names the row it shows now.
//
// The rows' own buttons ("删除" or "取消收藏", share, collect) go to the host with the
// row they stand in now, found from the tapped button's cell at the time of the tap.
//
//   feed_ = std::make_shared<FeedTable>(weakThis<platform::ViewController>(), weakThis<Screen>(),
//                                       FeedCellKind::classroom);
//   auto table = std::make_shared<platform::TableView>(pageFrame, platform::TableViewStyle::plain);
//   feed_->attach(table);
//   page->addSubview(table);
//   feed_->loadTextData(makeFeedSamples(FeedSampleVariant::classroom).posts);

#include <memory>
#include <string>
#include <vector>

#include "richfeed/WFMessageBody.h"
#include "richfeed/InputDelegate.h"
#include "richfeed/WFPopView.h"
#include "richfeed/YMReplyInputView.h"
#include "richfeed/YMTableViewCell.h"
#include "richfeed/YMTextData.h"
#include "richfeed/cellDelegate.h"
#include "controllers/ViewController.h"
#include "views/TableView.h"

// Which cells the feed shows: the favourites' (share, "取消收藏"), the expert
// classroom's (share, collect) or the Q&A feed's ("删除").
enum class FeedCellKind { favourites, classroom, questions };

// What a host screen does with a row's own buttons.
class FeedTableHost {
 public:
  virtual ~FeedTableHost() = default;
  // "删除" (Q&A feed) or "取消收藏" (favourites).
  virtual void feedDeleteTapped(int /*row*/) {}
  virtual void feedShareTapped(int /*row*/) {}
  virtual void feedCollectTapped(int /*row*/) {}
  // A tap on the row itself; the row stays selected unless the host deselects it.
  virtual void feedRowSelected(platform::TableView& /*table*/, platform::IndexPath /*path*/) {}
};

class FeedTable : public platform::TableViewDataSource,
                  public platform::TableViewDelegate,
                  public cellDelegate,
                  public InputDelegate,
                  public std::enable_shared_from_this<FeedTable> {
 public:
  static constexpr const char* kCellIdentifier = "ILTableViewCellss";

  // `screen` owns the table and shows the feed's reply bar and picture viewer over its
  // view; `host` takes the rows' own buttons. Both held weakly.
  FeedTable(std::weak_ptr<platform::ViewController> screen, std::weak_ptr<FeedTableHost> host, FeedCellKind kind);

  // Becomes `table`'s data source and delegate; held weakly (the screen's view owns it).
  void attach(const std::shared_ptr<platform::TableView>& table);
  std::shared_ptr<platform::TableView> table() const { return table_.lock(); }

  // Lays `posts` out in the background, then shows them (see above).
  void loadTextData(std::vector<std::shared_ptr<WFMessageBody>> posts);

  // The posts given, every one of them, deleted rows' too.
  const std::vector<std::shared_ptr<WFMessageBody>>& posts() const { return contentDataSource_; }
  // One record per row shown, in order.
  const std::vector<std::shared_ptr<YMTextData>>& records() const { return tableDataSource_; }
  // The record and the post of a row; none for a row the feed does not have.
  std::shared_ptr<YMTextData> recordAt(int row) const;
  std::shared_ptr<WFMessageBody> postAt(int row) const;
  // The row that shows `record` now, or -1.
  int rowOf(const std::shared_ptr<YMTextData>& record) const;
  // The row whose cell holds `view` (a button of the row), or -1.
  int rowOf(const platform::View& view) const;
  // The cell on screen for `row`, or none.
  std::shared_ptr<YMTableViewCell> cellAt(int row) const;

  // A row's reply button.
  void replyAction(YMButton& button);
  // The pop menu, made on first use.
  const std::shared_ptr<WFPopView>& operationView();

  // The open reply bar, or none.
  const std::shared_ptr<YMReplyInputView>& replyView() const { return replyView_; }

  // Takes the row out of the feed (its post stays in posts()) and off the table with
  // the slide-left animation. A row the feed does not have removes nothing.
  void removeRow(int row);

  // ---- The table.
  int numberOfRowsInSection(platform::TableView&, int) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath path) override;
  void scrollViewDidScroll(platform::ScrollView&) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  // ---- The cells.
  void changeFoldState(const std::shared_ptr<YMTextData>& record, int row) override;
  void showImageViewWithImageViews(const std::vector<std::string>& pictures, int tag) override;
  void clickRichText(int row, int replyIndex) override;
  void longClickRichText(int row, int replyIndex) override;

  // ---- The reply bar.
  void YMReplyInputWithReply(const std::string& reply, int appendTag) override;
  void destorySelf() override;

 private:
  std::shared_ptr<YMTableViewCell> makeCell() const;
  // Points the cell's stamp, reply button and own buttons at `row`.
  void stampCell(YMTableViewCell& cell, int row);
  void reload();
  void dismissPopMenu();
  // The pop menu's choices, for the row whose reply button was pressed last.
  void replyMessage();
  void addLike();
  // Opens the bar for `record`'s post with `placeholder` (the bar's own unless given).
  void openReplyBar(const std::shared_ptr<YMTextData>& record, const std::optional<std::string>& placeholder);

  std::weak_ptr<platform::ViewController> screen_;
  std::weak_ptr<FeedTableHost> host_;
  FeedCellKind kind_;
  std::weak_ptr<platform::TableView> table_;
  std::vector<std::shared_ptr<WFMessageBody>> contentDataSource_;
  std::vector<std::shared_ptr<YMTextData>> tableDataSource_;
  float width_ = 0;  // the screen's view's width, which the records are laid out at
  std::shared_ptr<WFPopView> operationView_;
  std::shared_ptr<YMTextData> selected_;  // the record whose reply button was pressed last
  std::shared_ptr<YMReplyInputView> replyView_;
  std::shared_ptr<YMTextData> replyRecord_;  // the record the open bar replies to
  int replyIndex_ = -1;  // the reply whose author the bar answers; -1: the post itself
};
