/*
 * Drives the header and footer through idle, pulling and refreshing as the scroll view reports
 * drags. On refresh it changes the content inset, placement and offset through each side's place,
 * growInset and reveal; refreshing starts only at the end of a pulling drag or on a direct call.
 */
#include "views/PullToRefresh.h"

#include <algorithm>

#include "views/ScrollView.h"

namespace platform {

// at() throws std::out_of_range for a state with no title; the constructors give all three.
const std::string& RefreshDecoration::title(RefreshState state) const { return titles_.at(state); }

std::shared_ptr<ScrollView> RefreshDecoration::scrollView() const {
  return std::dynamic_pointer_cast<ScrollView>(superview());
}

void RefreshDecoration::beginRefreshing() {
  if (state_ == RefreshState::refreshing) return;
  // Holds this decoration alive while the actions run, since they may detach or drop it.
  auto keep = weak_from_this().lock();
  // The state changes before the inset grows, so the footer's place already sees refreshing and
  // stands right after the content.
  state_ = RefreshState::refreshing;
  if (auto scroll = scrollView()) {
    growInset(*scroll, kHeight);
    place(*scroll);
    reveal(*scroll);
  }
  actions_.invoke();
}

void RefreshDecoration::endRefreshing() {
  if (state_ != RefreshState::refreshing) return;
  state_ = RefreshState::idle;
  auto scroll = scrollView();
  if (!scroll) return;
  growInset(*scroll, -kHeight);
  place(*scroll);
  Point offset = scroll->contentOffset();
  Point lo = scroll->minimumOffset();
  Point hi = scroll->maximumOffset();
  // The shrunken inset narrows the allowed range, so an offset left at the old top or bottom is
  // pulled back inside it.
  scroll->setContentOffset({std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)});
}

void RefreshDecoration::scrollViewDidMove(const ScrollView& scroll) {
  // Moves outside a drag, such as setting the offset in code, leave the state as it was.
  if (state_ == RefreshState::refreshing || !scroll.isDragging()) return;
  state_ = !isHidden() && pulledIntoView(scroll) ? RefreshState::pulling : RefreshState::idle;
}

void RefreshDecoration::scrollViewDidEndDragging() {
  if (state_ == RefreshState::pulling) beginRefreshing();
}

RefreshHeader::RefreshHeader()
    : RefreshDecoration({{RefreshState::idle, "下拉刷新"},
                         {RefreshState::pulling, "松开刷新"},
                         {RefreshState::refreshing, "正在刷新…"}}) {}

std::shared_ptr<RefreshHeader> RefreshHeader::withTarget(const void* target, std::string action,
                                                         std::function<void()> fn) {
  auto header = std::make_shared<RefreshHeader>();
  header->addTarget(target, std::move(action), std::move(fn));
  return header;
}

void RefreshHeader::place(const ScrollView& scroll) { setFrame({0, -kHeight, scroll.frame().width(), kHeight}); }

bool RefreshHeader::pulledIntoView(const ScrollView& scroll) const {
  // Example: with a minimum offset y of -20, pulling starts once the offset goes below -74.
  return scroll.contentOffset().y < scroll.minimumOffset().y - kHeight;
}

void RefreshHeader::growInset(ScrollView& scroll, double by) const {
  EdgeInsets inset = scroll.contentInset();
  inset.top += by;
  scroll.setContentInset(inset);
}

void RefreshHeader::reveal(ScrollView& scroll) const {
  if (!scroll.isDragging()) scroll.setContentOffset({scroll.contentOffset().x, scroll.minimumOffset().y});
}

RefreshFooter::RefreshFooter()
    : RefreshDecoration({{RefreshState::idle, "上拉加载更多"},
                         {RefreshState::pulling, "松开加载更多"},
                         {RefreshState::refreshing, "正在加载…"}}) {}

std::shared_ptr<RefreshFooter> RefreshFooter::withTarget(const void* target, std::string action,
                                                         std::function<void()> fn) {
  auto footer = std::make_shared<RefreshFooter>();
  footer->addTarget(target, std::move(action), std::move(fn));
  return footer;
}

void RefreshFooter::place(const ScrollView& scroll) {
  const EdgeInsets& inset = scroll.contentInset();
  double content = scroll.contentSize().height;
  double visible = scroll.frame().height() - inset.top - inset.bottom;
  // Example: content 300 high in a 600-high frame with no insets stands at 600 while idle, but at
  // 300 while refreshing.
  double y = isRefreshing() ? content : std::max(content, visible);
  setFrame({0, y, scroll.frame().width(), kHeight});
}

bool RefreshFooter::pulledIntoView(const ScrollView& scroll) const {
  double visibleBottom = scroll.contentOffset().y + scroll.frame().height() - scroll.contentInset().bottom;
  // With the footer at 600 in a 600-high frame, an offset of 60 gives 660 > 654, so it pulls.
  return visibleBottom > frame().y() + kHeight;
}

void RefreshFooter::growInset(ScrollView& scroll, double by) const {
  EdgeInsets inset = scroll.contentInset();
  inset.bottom += by;
  scroll.setContentInset(inset);
}

}  // namespace platform
