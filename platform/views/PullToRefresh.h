#pragma once
// Pull-to-refresh decorations of a scroll view: a header that a person pulls down past
// the top of the content, and a footer pulled up past its end (to load more).
//
// Attached with ScrollView::setRefreshHeader / setRefreshFooter, a decoration is a
// subview of its scroll view, as wide as it and kHeight high: the header just above
// the content, the footer just below the content, or below the visible area when the
// content is shorter than that. Hidden there, a person sees one only by pulling.
//
// States: idle; pulling, while a drag holds the decoration wholly in view (the content
// pulled past its top, or past its end, by more than kHeight); refreshing. A drag
// that ends while pulling begins refreshing. A hidden decoration never pulls.
//
// beginRefreshing (from a drag, or the app's own call): the state becomes refreshing,
// the scroll view's content inset grows by kHeight on the decoration's side so that it
// stays in view (the header's call also scrolls to the top to show it; the footer
// then stands right after the content), and every target-action runs, once each, in
// the order added. Called while refreshing it does nothing.
// endRefreshing: back to idle; the inset shrinks back and the content offset comes
// back within its range. Called while not refreshing it does nothing.
//
// A decoration reads as the text of its state (setTitle changes one).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "views/TargetAction.h"
#include "views/View.h"

namespace platform {

class ScrollView;

enum class RefreshState { idle, pulling, refreshing };

class RefreshDecoration : public View {
 public:
  static constexpr double kHeight = 54;

  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshState::refreshing; }
  void beginRefreshing();
  void endRefreshing();

  // Each (target, action) pair is held once; adding it again replaces its function.
  void addTarget(const void* target, std::string action, std::function<void()> fn) {
    actions_.add(target, std::move(action), std::move(fn));
  }

  const std::string& title(RefreshState state) const;
  void setTitle(std::string title, RefreshState state) { titles_[state] = std::move(title); }
  std::optional<std::string> visibleText() const override { return title(state_); }

  // ---- Called by the scroll view.
  // Places the decoration at its end of the content.
  virtual void place(const ScrollView& scroll) = 0;
  // The content moved: while a drag holds the decoration in view it is pulling.
  void scrollViewDidMove(const ScrollView& scroll);
  // The drag ended: pulling begins refreshing.
  void scrollViewDidEndDragging();

 protected:
  // `titles` has one for every state.
  explicit RefreshDecoration(std::map<RefreshState, std::string> titles) : titles_(std::move(titles)) {}
  // Whether the content is pulled far enough to show the whole decoration.
  virtual bool pulledIntoView(const ScrollView& scroll) const = 0;
  // Grows (or, given a negative amount, shrinks) the content inset on its side.
  virtual void growInset(ScrollView& scroll, double by) const = 0;
  // The decoration began refreshing: what the scroll view does to show it.
  virtual void reveal(ScrollView& /*scroll*/) const {}

 private:
  std::shared_ptr<ScrollView> scrollView() const;

  RefreshState state_ = RefreshState::idle;
  std::map<RefreshState, std::string> titles_;
  ActionList<> actions_;
};

class RefreshHeader : public RefreshDecoration {
 public:
  RefreshHeader();
  // A header with one target-action.
  static std::shared_ptr<RefreshHeader> withTarget(const void* target, std::string action, std::function<void()> fn);

  std::string className() const override { return "RefreshHeader"; }
  void place(const ScrollView& scroll) override;

 protected:
  bool pulledIntoView(const ScrollView& scroll) const override;
  void growInset(ScrollView& scroll, double by) const override;
  void reveal(ScrollView& scroll) const override;
};

class RefreshFooter : public RefreshDecoration {
 public:
  RefreshFooter();
  // A footer with one target-action.
  static std::shared_ptr<RefreshFooter> withTarget(const void* target, std::string action, std::function<void()> fn);

  std::string className() const override { return "RefreshFooter"; }
  void place(const ScrollView& scroll) override;

 protected:
  bool pulledIntoView(const ScrollView& scroll) const override;
  void growInset(ScrollView& scroll, double by) const override;
};

}  // namespace platform
