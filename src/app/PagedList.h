#pragma once
// A list the server hands out fifteen rows a page ("start" and "limit"): page 1
// replaces the rows, a later page appends to them. Every request of the list takes its
// generation, so only the newest one's rows are taken, and every outcome ends the
// pull-to-refresh decorations (addPageDecorations puts them on the table).
//
//   app::requestPage(app::request(self, "Home_getActivityList.do", params).loading("正在加载..."),
//                    list, list.pageAfter(more),
//                    [](Feed& feed) { feed.endRefreshing(); }, [](Feed& feed) { feed.reload(); });

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/ScreenRequest.h"
#include "views/PullToRefresh.h"
#include "views/TableView.h"

namespace app {

template <class T>
class PagedList {
 public:
  static constexpr int kPageSize = 15;

  // The page to ask for: the one after the last loaded when `more`, else page 1.
  int pageAfter(bool more) const { return more ? page_ + 1 : 1; }
  // "start" and "limit" of `page` (from 1).
  static void addPageParams(TRWeb::Params& params, int page) {
    params["start"] = std::to_string((page - 1) * kPageSize);
    params["limit"] = std::to_string(kPageSize);
  }
  // The rows of `page` came: page 1 replaces the list, a later page appends to it.
  void received(int page, std::vector<T> rows) {
    if (page <= 1) {
      rows_ = std::move(rows);
    } else {
      rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    page_ = page;
  }
  void clear() {
    rows_.clear();
    page_ = 0;
  }

  const std::vector<T>& rows() const { return rows_; }
  std::vector<T>& rows() { return rows_; }
  // The last page loaded; 0 before the first.
  int page() const { return page_; }
  RequestGeneration& generation() { return generation_; }

 private:
  std::vector<T> rows_;
  int page_ = 0;
  RequestGeneration generation_;
};

// Sends `request` for `page` of `list`, which belongs to the request's screen: the
// page parameters are added, every outcome runs `endDecorations`, and the rows go
// into the list before `shown` runs.
// The pull-to-refresh decorations of `screen`'s paged table: pulling down runs its
// headerRereshing (page 1 afresh), pulling up its footerRereshing (the next page).
template <class S>
void addPageDecorations(platform::TableView& table, const std::shared_ptr<S>& screen) {
  std::weak_ptr<S> weak = screen;
  table.setRefreshHeader(platform::RefreshHeader::withTarget(screen.get(), "headerRereshing", [weak] {
    if (auto shown = weak.lock()) shown->headerRereshing();
  }));
  table.setRefreshFooter(platform::RefreshFooter::withTarget(screen.get(), "footerRereshing", [weak] {
    if (auto shown = weak.lock()) shown->footerRereshing();
  }));
}

// Ends both decorations of `table`, as every outcome of a page request does.
inline void endPageDecorations(platform::TableView& table) {
  if (table.refreshHeader()) table.refreshHeader()->endRefreshing();
  if (table.refreshFooter()) table.refreshFooter()->endRefreshing();
}

template <class S, class T>
void requestPage(ScreenRequest<S>& request, PagedList<T>& list, int page,
                 std::type_identity_t<std::function<void(S&)>> endDecorations,
                 std::type_identity_t<std::function<void(S&)>> shown) {
  request.addParams([page](TRWeb::Params& params) { PagedList<T>::addPageParams(params, page); });
  request.replacing(list.generation()).always(std::move(endDecorations));
  request.template rows<T>([&list, page, shown = std::move(shown)](S& screen, std::vector<T> rows) {
    list.received(page, std::move(rows));
    if (shown) shown(screen);
  });
}

template <class S, class T>
void requestPage(ScreenRequest<S>&& request, PagedList<T>& list, int page,
                 std::type_identity_t<std::function<void(S&)>> endDecorations,
                 std::type_identity_t<std::function<void(S&)>> shown) {
  requestPage(request, list, page, std::move(endDecorations), std::move(shown));
}

}  // namespace app
