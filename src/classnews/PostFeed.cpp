/*
 * Runs a feed of posts, generic over the post type. viewDidLoad builds the bar and the table and
 * starts the pull-down refresh; the decorations' actions ask for pages through requestPage into
 * babyArray, and the table reads its rows from there. A delete goes tap, confirm, request, in that
 * order: deleate stores the row's post id, the alert's "确认" calls deleateModel, and only a
 * confirmed reply removes the post by id through removePost. deleting_ blocks a second delete
 * until the first one ends.
 */
#include "classnews/PostFeed.h"

#include <algorithm>
#include <utility>

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "classnews/FeedPost.h"
#include "controllers/NavigationController.h"
#include "controllers/NavigationItem.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "ui/BarItems.h"
#include "ui/EnclosingCell.h"
#include "ui/ScreenTable.h"
#include "views/PullToRefresh.h"

template <class Post>
void PostFeed<Post>::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  app = AppDelegate::shared();
  // The list starts empty each time the view loads, so the first refresh fills it from nothing.
  babyArray.clear();
  setTitle(screenTitle());
  auto self = sharedThis<PostFeed>();
  std::weak_ptr<PostFeed> weak = self;
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto screen = weak.lock()) screen->back();
  }));
  // A read-only feed gets no composer item.
  if (publishes()) {
    auto item = platform::BarButtonItem::withImage("xiugai", [weak] {
      if (auto screen = weak.lock()) screen->send();
    });
    item->setStyle(platform::BarButtonItemStyle::plain);
    item->setTintColor(platform::Color::white());
    navigationItem().setRightBarButtonItem(item);
  }

  // creatTop runs first, and the table's frame starts at the top it returns.
  auto table = addScreenTable(*this, screenTableFrame(creatTop()));
  table->setTableFooterView(std::make_shared<platform::View>());
  app::addPageDecorations(*table, self);
  tab = table;
  // Starting the refresh here is what loads page 1 when the screen opens.
  table->refreshHeader()->beginRefreshing();
}

template <class Post>
void PostFeed<Post>::back() {
  if (auto nav = navigationController()) nav->popViewController(true);
}

template <class Post>
void PostFeed<Post>::send() {
  auto composer = makeComposer();
  auto nav = navigationController();
  // A feed without a composer, or one outside a navigation stack, opens nothing.
  if (!composer || !nav) return;
  std::weak_ptr<PostFeed> weak = sharedThis<PostFeed>();
  // The reload holds the feed weakly. After a post it replays the pull-down, so the list comes
  // back from page 1 with the decoration showing.
  composer->reload = [weak] {
    auto screen = weak.lock();
    auto table = screen ? screen->tab.lock() : nullptr;
    if (table && table->refreshHeader()) table->refreshHeader()->beginRefreshing();
  };
  nav->pushViewController(composer, true);
}

template <class Post>
std::string PostFeed<Post>::viewerId() const {
  auto delegate = app.lock();
  // No delegate, no signed-in user, or a user without an id all give "".
  if (!delegate || !delegate->userInfo) return "";
  return delegate->userInfo->myId().value_or("");
}

// ---- Paging.

template <class Post>
void PostFeed<Post>::headerRereshing() {
  requestActivityPage(babyArray.pageAfter(false));
}

template <class Post>
void PostFeed<Post>::footerRereshing() {
  requestActivityPage(babyArray.pageAfter(true));
}

template <class Post>
void PostFeed<Post>::requestActivityPage(int page) {
  app::requestPage(
      app::request(sharedThis<PostFeed>(), listEndpoint(), listParams()), babyArray, page,
      [](PostFeed& screen) {
        if (auto table = screen.tab.lock()) app::endPageDecorations(*table);
      },
      [](PostFeed& screen) {
        if (auto table = screen.tab.lock()) table->reloadData();
      });
}

// ---- Deleting.

template <class Post>
void PostFeed<Post>::deleate(platform::Button& button) {
  auto table = tab.lock();
  if (!table) return;
  auto cell = enclosingCell(button);
  if (!cell) return;
  // A cell no longer on screen, or a row the list no longer has, deletes nothing.
  const auto path = table->indexPathForCell(*cell);
  if (!path || path->row < 0 || path->row >= static_cast<int>(babyArray.rows().size())) return;
  indexPath = *path;
  // The id is kept, not the row, so a refresh between the tap and "确认" still deletes the post that
  // was tapped.
  pendingDelete_ = feedPostOf(babyArray.rows()[static_cast<std::size_t>(path->row)]).postId.value_or("");
  auto alert = std::make_shared<platform::AlertView>("", kConfirmDelete,
                                                     std::static_pointer_cast<platform::AlertViewDelegate>(
                                                         sharedThis<PostFeed>()),
                                                     "取消", std::vector<std::string>{"确认"});
  alert->show();
}

template <class Post>
void PostFeed<Post>::clickedButtonAtIndex(platform::AlertView&, int index) {
  // Only index 1 sends the delete; any other index does nothing.
  if (index == 1) deleateModel();
}

template <class Post>
void PostFeed<Post>::deleateModel() {
  if (deleting_ || !pendingDelete_) return;
  deleting_ = true;
  // The id is copied into the reply's closure, so the reply removes the post it asked about even
  // if a later "删除" changes pendingDelete_.
  const std::string postId = *pendingDelete_;
  app::request(sharedThis<PostFeed>(), deleteEndpoint(), {{deleteKey(), postId}})
      .loading(kDeleting)
      .onFailure([](PostFeed& screen, const std::string&) { screen.deleteFailed(); })
      .onTransportError([](PostFeed& screen) { screen.deleteFailed(); })
      .done([postId](PostFeed& screen, const std::string&) {
        screen.deleting_ = false;
        app::hideHud();
        screen.removePost(postId);
      });
}

template <class Post>
void PostFeed<Post>::deleteFailed() {
  deleting_ = false;
  app::toastOn(*this, app::kConnectionTimeout);
}

template <class Post>
void PostFeed<Post>::removePost(const std::string& postId) {
  auto& rows = babyArray.rows();
  // The search by id finds the post wherever it stands now. A post already gone, for instance
  // after a refresh, leaves both the list and the table untouched.
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const Post& post) { return feedPostOf(post).postId.value_or("") == postId; });
  if (found == rows.end()) return;
  const int row = static_cast<int>(found - rows.begin());
  // The post leaves the list before its row leaves the table, so numberOfRowsInSection already
  // reports one fewer when the table asks. All posts sit in section 0.
  rows.erase(found);
  if (auto table = tab.lock()) table->deleteRows({platform::IndexPath{0, row}}, platform::RowAnimation::left);
}

// ---- The table.

template <class Post>
int PostFeed<Post>::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(babyArray.rows().size());
}

template <class Post>
std::shared_ptr<platform::TableViewCell> PostFeed<Post>::cellForRow(platform::TableView& table,
                                                                   platform::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ActivitysTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = std::make_shared<ActivitysTableViewCell>(platform::TableViewCellStyle::standard, kCellIdentifier);
    cell->setSelectionStyle(platform::SelectionStyle::none);
    // The cell's delegate is set once, when the cell is made; a reused cell keeps it.
    if (publishes()) {
      cell->delegata = std::static_pointer_cast<ActivitysTableViewCellDelegata>(sharedThis<PostFeed>());
    }
  }
  showPost(*cell, babyArray.rows().at(static_cast<std::size_t>(path.row)), viewerId());
  return cell;
}

template <class Post>
std::optional<double> PostFeed<Post>::heightForRow(platform::TableView&, platform::IndexPath path) {
  return babyArray.rows().at(static_cast<std::size_t>(path.row)).getHeight();
}

// Both types are instantiated here, matching the header's extern declarations, so the template
// bodies compile only in this file.
template class PostFeed<TRActivity>;
template class PostFeed<TRAcitvitys>;
