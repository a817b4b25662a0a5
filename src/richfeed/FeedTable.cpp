/*
 * Drives one feed table: it keeps the posts given and one laid-out YMTextData record per row, and
 * serves rows, heights and cells from tableDataSource_. Layout runs in the background, and its
 * result replaces all records and reloads the table. Actions from cells, the pop menu and the
 * reply bar find their target through a record pointer, the tapped view's cell, or row stamps that
 * removeRow refreshes. Callbacks hold the feed weakly, except the layout completion, which keeps
 * it alive until it runs.
 */
#include "richfeed/FeedTable.h"

#include <chrono>
#include <string>

#include "richfeed/EmoticonPictures.h"
#include "richfeed/FeedSamples.h"
#include "richfeed/YMShowImageView.h"
#include "controllers/Pasteboard.h"
#include "controllers/Screen.h"
#include "core/RunLoop.h"
#include "core/DebugLog.h"
#include "core/InBackground.h"
#include "ui/EnclosingCell.h"

namespace {

// Length of the fade when the picture viewer is dismissed.
constexpr double kViewerFadeOutSeconds = 0.5;

// Every post's record, laid out at `width` for both fold states. Touches no view.
std::vector<std::shared_ptr<YMTextData>> layOutPosts(const std::vector<std::shared_ptr<WFMessageBody>>& posts,
                                                     float width) {
  // Only the layout loop is timed, and the result goes to the debug log.
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::shared_ptr<YMTextData>> records;
  records.reserve(posts.size());
  for (const auto& post : posts) {
    auto record = std::make_shared<YMTextData>();
    record->setMessageBody(post);
    // Runs off the user-interface thread, at the width captured when loading began.
    record->layOut(width);
    records.push_back(std::move(record));
  }
  const std::chrono::duration<double> cost = std::chrono::steady_clock::now() - start;
  platform::debugLog("cost time = " + std::to_string(cost.count()));
  return records;
}

}  // namespace

FeedTable::FeedTable(std::weak_ptr<platform::ViewController> screen, std::weak_ptr<FeedTableHost> host,
                     FeedCellKind kind)
    : screen_(std::move(screen)), host_(std::move(host)), kind_(kind) {
  // Each feed constructed registers the emoticon pictures before any table is attached to it.
  registerEmoticonPictures();
}

void FeedTable::attach(const std::shared_ptr<platform::TableView>& table) {
  table_ = table;
  // shared_from_this requires the feed to be owned by a shared_ptr before attach, loadTextData or
  // any table callback.
  auto self = shared_from_this();
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
}

void FeedTable::loadTextData(std::vector<std::shared_ptr<WFMessageBody>> posts) {
  contentDataSource_ = std::move(posts);
  auto screen = screen_.lock();
  // Without a live screen the width is 0, and the records are laid out at that width.
  width_ = screen ? static_cast<float>(screen->view()->bounds().width()) : 0;
  // The task captures a copy of the pointer list and the width, so later changes to
  // contentDataSource_ or width_ leave a running layout alone; the posts themselves stay shared.
  platform::runInBackground([posts = contentDataSource_, width = width_] { return layOutPosts(posts, width); },
                            [self = shared_from_this()](std::vector<std::shared_ptr<YMTextData>> records) {
                              // Each completion replaces the whole record list, so with two loads
                              // in flight the one that completes last is shown.
                              self->tableDataSource_ = std::move(records);
                              self->reload();
                            });
}

std::shared_ptr<YMTextData> FeedTable::recordAt(int row) const {
  // Negative or past-the-end rows give null instead of failing; postAt, heightForRow and the
  // actions rely on this.
  if (row < 0 || row >= static_cast<int>(tableDataSource_.size())) return nullptr;
  return tableDataSource_[static_cast<std::size_t>(row)];
}

std::shared_ptr<WFMessageBody> FeedTable::postAt(int row) const {
  auto record = recordAt(row);
  return record ? record->messageBody : nullptr;
}

// Compares pointers, not contents. Rows never hold null, so a null record gives -1.
int FeedTable::rowOf(const std::shared_ptr<YMTextData>& record) const {
  for (std::size_t i = 0; i < tableDataSource_.size(); ++i) {
    if (tableDataSource_[i] == record) return static_cast<int>(i);
  }
  return -1;
}

int FeedTable::rowOf(const platform::View& view) const {
  auto table = table_.lock();
  if (!table) return -1;
  // A view outside any cell, or a cell for which the table reports no index path, gives -1.
  auto cell = enclosingCell(view);
  if (!cell) return -1;
  const auto path = table->indexPathForCell(*cell);
  return path ? path->row : -1;
}

std::shared_ptr<YMTableViewCell> FeedTable::cellAt(int row) const {
  auto table = table_.lock();
  // The feed has a single section, so section is always 0; a cell that is not a YMTableViewCell
  // gives null.
  return table ? std::dynamic_pointer_cast<YMTableViewCell>(table->cellForRow({0, row})) : nullptr;
}

void FeedTable::removeRow(int row) {
  auto table = table_.lock();
  if (!recordAt(row) || !table) return;
  // The data is shortened before the table is told, so the row count it reads back already
  // matches.
  tableDataSource_.erase(tableDataSource_.begin() + row);
  table->deleteRows({{0, row}}, platform::RowAnimation::left);
  // The cells that moved up keep the rows they were laid out for: point them at the
  // rows they show now.
  for (const auto& cell : table->visibleCells()) {
    auto feedCell = std::dynamic_pointer_cast<YMTableViewCell>(cell);
    const auto path = table->indexPathForCell(*cell);
    if (feedCell && path) stampCell(*feedCell, path->row);
  }
}

int FeedTable::numberOfRowsInSection(platform::TableView&, int) { return static_cast<int>(tableDataSource_.size()); }

std::shared_ptr<platform::TableViewCell> FeedTable::cellForRow(platform::TableView& table, platform::IndexPath path) {
  // Reused cells still carry the stamp and targets of their earlier row; stampCell points them at
  // this one.
  auto cell = std::dynamic_pointer_cast<YMTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = makeCell();
  stampCell(*cell, path.row);
  // Held weakly, so the cell does not keep the feed alive.
  cell->delegate = std::weak_ptr<cellDelegate>(shared_from_this());
  cell->setYMViewWith(recordAt(path.row));
  return cell;
}

std::optional<double> FeedTable::heightForRow(platform::TableView&, platform::IndexPath path) {
  auto record = recordAt(path.row);
  // The optional is always set, so a row the feed does not have gets height 0 rather than the
  // table's default.
  return record ? record->rowHeight() : 0.0;
}

std::shared_ptr<YMTableViewCell> FeedTable::makeCell() const {
  const auto style = platform::TableViewCellStyle::standard;
  switch (kind_) {
    case FeedCellKind::favourites:
      // Favourites use the base cell with flags false and true; the other kinds use subclasses.
      return std::make_shared<YMTableViewCell>(style, kCellIdentifier, false, true);
    case FeedCellKind::classroom:
      return std::make_shared<ExperheTableViewCell>(style, kCellIdentifier);
    case FeedCellKind::questions:
      break;
  }
  // Questions, and any value not listed above, get the Q&A cell.
  return std::make_shared<answerTableViewCell>(style, kCellIdentifier);
}

void FeedTable::stampCell(YMTableViewCell& cell, int row) {
  // replyAction reads the reply button's index path, so a stale one would open the menu for the
  // wrong row.
  cell.stamp = row;
  cell.replyBtn->appendIndexPath = {0, row};
  std::weak_ptr<FeedTable> weak = shared_from_this();
  // The closure holds the feed weakly and ignores taps from any control that is not a YMButton.
  cell.replyBtn->addTarget(this, "replyAction:", [weak](platform::Control& tapped) {
    auto feed = weak.lock();
    auto* button = dynamic_cast<YMButton*>(&tapped);
    if (feed && button) feed->replyAction(*button);
  });
  // Each button's row is asked of the table at the tap: the cell it sits in may have
  // moved since it was laid out.
  auto hand = [&](const std::weak_ptr<platform::Button>& which, const char* action,
                  void (FeedTableHost::*method)(int)) {
    auto button = which.lock();
    if (!button) return;
    // The tag is set, but the tap handler asks rowOf for the row instead.
    button->setTag(row);
    button->addTarget(this, action, [weak, method](platform::Control& tapped) {
      auto feed = weak.lock();
      if (!feed) return;
      const int at = feed->rowOf(tapped);
      auto host = feed->host_.lock();
      // A tap whose cell has left the table (row -1), or whose host is gone, is dropped.
      if (host && at >= 0) ((*host).*method)(at);
    });
  };
  hand(cell.deleBtn, "deleMessage:", &FeedTableHost::feedDeleteTapped);
  // The delete and the cancel-favourite buttons both report feedDeleteTapped.
  hand(cell.cancleBtn, "deleExp:", &FeedTableHost::feedDeleteTapped);
  hand(cell.fen_button, "share:", &FeedTableHost::feedShareTapped);
  hand(cell.shou_button, "collection:", &FeedTableHost::feedCollectTapped);
}

void FeedTable::reload() {
  if (auto table = table_.lock()) table->reloadData();
}

void FeedTable::scrollViewDidScroll(platform::ScrollView&) { dismissPopMenu(); }

void FeedTable::didSelectRow(platform::TableView& table, platform::IndexPath path) {
  if (auto host = host_.lock()) host->feedRowSelected(table, path);
}

const std::shared_ptr<WFPopView>& FeedTable::operationView() {
  // Made once and kept. The completion captures the feed weakly because the feed owns the menu,
  // and a strong capture would form a cycle.
  if (!operationView_) {
    operationView_ = WFPopView::initailzerWFOperationView();
    std::weak_ptr<FeedTable> weak = shared_from_this();
    operationView_->didSelectedOperationCompletion = [weak](int operation) {
      auto feed = weak.lock();
      if (!feed) return;
      // Only kReply and kLike act; any other operation value does nothing.
      if (operation == WFPopView::kReply) feed->replyMessage();
      if (operation == WFPopView::kLike) feed->addLike();
    };
  }
  return operationView_;
}

void FeedTable::dismissPopMenu() {
  if (operationView_) operationView_->dismiss();
}

void FeedTable::replyAction(YMButton& button) {
  const auto& menu = operationView();
  // Pressing any reply button while the menu is up only closes it, whichever row it was shown for.
  if (menu->shouldShowed) {
    menu->dismiss();
    return;
  }
  auto table = table_.lock();
  const int row = button.appendIndexPath.row;
  auto record = recordAt(row);
  if (!table || !record) return;
  // Stored before showing, because the menu's choices reach replyMessage and addLike without a
  // row.
  selected_ = record;
  const platform::Rect rowRect = table->rectForRow({0, row});
  const platform::Rect frame = button.frame();
  // The button's frame is taken as relative to its row and added to the row's origin: a button at
  // (250, 10) in a row at y 300 shows the menu at (250, 310).
  menu->showAtView(table, {rowRect.x() + frame.x(), rowRect.y() + frame.y(), frame.width(), frame.height()},
                   record->hasFavour);
}

void FeedTable::replyMessage() {
  // While a bar is open this does nothing, keeping to one bar at a time.
  if (!replyView_) openReplyBar(selected_, std::nullopt);
}

void FeedTable::openReplyBar(const std::shared_ptr<YMTextData>& record, const std::optional<std::string>& placeholder) {
  auto screen = screen_.lock();
  // A record no longer in the feed, such as one whose row was deleted after the menu opened, opens
  // no bar.
  const int row = rowOf(record);
  if (!screen || row < 0) return;
  const auto& view = screen->view();
  // The bar spans the main screen's width and sits kInputHeightWithShadow above the bottom of the
  // screen's view.
  auto bar = YMReplyInputView::initWithFrame(
      {0, view->frame().height() - YMReplyInputView::kInputHeightWithShadow, platform::Screen::main().width(),
       YMReplyInputView::kInputHeightWithShadow},
      view);
  bar->delegate = std::weak_ptr<InputDelegate>(shared_from_this());
  // replyTag records the row at opening; YMReplyInputWithReply ignores it and uses replyRecord_
  // instead.
  bar->replyTag = row;
  if (placeholder) bar->setPlaceholder(*placeholder);
  view->addSubview(bar);
  replyView_ = std::move(bar);
  replyRecord_ = record;
}

void FeedTable::addLike() {
  auto record = selected_;
  // rowOf(null) is -1, so a like before any reply button was pressed, or after that row was
  // removed, does nothing.
  if (rowOf(record) < 0) return;
  auto post = record->messageBody;
  if (post->isFavour) {
    // std::erase removes every copy of the current user's name, not just the first.
    std::erase(post->posterFavour, std::string(kFeedCurrentUser));
  } else {
    post->posterFavour.push_back(kFeedCurrentUser);
  }
  post->isFavour = !post->isFavour;
  record->setMessageBody(post);
  // Only the likes line is measured again: its cached text is cleared and favourHeight is
  // recomputed at width_, while the text and reply heights keep their values.
  record->attributedDataFavour.clear();
  record->favourHeight = record->calculateFavourHeightWithWidth(width_);
  reload();
}

void FeedTable::changeFoldState(const std::shared_ptr<YMTextData>& record, int) {
  // The cell changed the row's own record: laying the rows out again shows it. A record
  // the feed no longer has (its row deleted meanwhile) changes nothing.
  if (rowOf(record) >= 0) reload();
}

void FeedTable::showImageViewWithImageViews(const std::vector<std::string>& pictures, int tag) {
  auto screen = screen_.lock();
  if (!screen) return;
  const auto& view = screen->view();
  auto backdrop = std::make_shared<platform::View>(view->bounds());
  backdrop->setBackgroundColor(platform::Color::black());
  view->addSubview(backdrop);
  auto viewer = YMShowImageView::initWithFrame(view->bounds(), tag, pictures);
  // The viewer keeps the block: it holds both views weakly.
  std::weak_ptr<platform::View> weakBackdrop = backdrop;
  std::weak_ptr<platform::View> weakViewer = viewer;
  // The dismiss block holds both views weakly, so a view already gone is skipped.
  viewer->show(backdrop, [weakBackdrop, weakViewer] {
    // Fades both to alpha 0 over kViewerFadeOutSeconds, then removes them from their superviews
    // whether or not the animation finished.
    platform::View::animate(
        kViewerFadeOutSeconds,
        [&] {
          if (auto v = weakViewer.lock()) v->setAlpha(0);
          if (auto b = weakBackdrop.lock()) b->setAlpha(0);
        },
        [weakBackdrop, weakViewer](bool) {
          if (auto v = weakViewer.lock()) v->removeFromSuperview();
          if (auto b = weakBackdrop.lock()) b->removeFromSuperview();
        });
  });
}

void FeedTable::clickRichText(int row, int replyIndex) {
  dismissPopMenu();
  auto record = recordAt(row);
  // The pop menu is closed in every case, but no bar opens while one is up or for an index outside
  // the record's reply list.
  if (replyView_ || !record || replyIndex < 0 || replyIndex >= static_cast<int>(record->replyDataSource().size())) {
    return;
  }
  replyIndex_ = replyIndex;
  // The placeholder names the reply's author: a reply by X gives "回复X:".
  openReplyBar(record, "回复" + record->replyDataSource()[static_cast<std::size_t>(replyIndex)].replyUser + ":");
}

void FeedTable::YMReplyInputWithReply(const std::string& reply, int) {
  // The bar answers the post it was opened for, wherever that post's row is now.
  auto record = replyRecord_;
  if (rowOf(record) < 0) return;
  auto post = record->messageBody;
  WFReplyBody body{kFeedCurrentUser, "", reply};
  // An index outside posterReplies leaves repliedUser empty, as for a reply to the post itself
  // (-1).
  if (replyIndex_ >= 0 && replyIndex_ < static_cast<int>(post->posterReplies.size())) {
    body.repliedUser = post->posterReplies[static_cast<std::size_t>(replyIndex_)].replyUser;
  }
  post->posterReplies.push_back(std::move(body));
  record->setMessageBody(post);
  // The reply caches are cleared so the reply lines are rebuilt; replyHeight is recomputed at
  // width_, and reload picks it up.
  record->completionReplySource.clear();
  record->attributedDataReply.clear();
  record->replyHeight = record->calculateReplyHeightWithWidth(width_);
  reload();
}

void FeedTable::destorySelf() {
  // Without an open bar, closing does nothing and leaves replyIndex_ as it is.
  if (!replyView_) return;
  replyView_->removeFromSuperview();
  // The bar is still running the step that closed it: let it go on the next turn.
  platform::RunLoop::main().post([bar = std::move(replyView_)] {});
  // Clearing these means the next bar answers the post unless clickRichText sets an index.
  replyRecord_.reset();
  replyIndex_ = -1;
}

void FeedTable::longClickRichText(int row, int replyIndex) {
  dismissPopMenu();
  auto record = recordAt(row);
  if (!record || replyIndex < 0 || replyIndex >= static_cast<int>(record->replyDataSource().size())) return;
  // Only replyInfo, the reply's text, is copied, without the names.
  platform::Pasteboard::general().setString(record->replyDataSource()[static_cast<std::size_t>(replyIndex)].replyInfo);
}
