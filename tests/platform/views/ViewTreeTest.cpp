/*
 * Exercises the view tree: hit testing, point and rect conversion through nested frames and a
 * scrolled scroll view, collecting on-screen texts, tap delivery to gesture recognisers and
 * controls, views that attach parts in their constructor, and superview-change notices. Views are
 * built with the add helper, which appends each one as the frontmost subview. idAt reports the
 * test id of whatever the root's hitTest returns. Tests that build scroll views, tables or
 * recognisers first reset the main run loop with a new virtual clock, so each starts from a fresh
 * loop and clock.
 */
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "views/Button.h"
#include "views/GestureRecognizer.h"
#include "views/Label.h"
#include "views/ScrollView.h"
#include "views/TableView.h"
#include "views/TextField.h"

namespace platform {
namespace {

// Builds a T from the forwarded arguments and gives it its frame and test id before adding it, so
// it is already placed when it joins the parent. addSubview puts it after earlier siblings, which
// makes it frontmost for hit testing. Returns the typed pointer so the caller can keep configuring
// it.
template <typename T = View, typename... Args>
std::shared_ptr<T> add(const std::shared_ptr<View>& parent, Rect frame, std::string id, Args&&... args) {
  auto v = std::make_shared<T>(std::forward<Args>(args)...);
  v->setFrame(frame);
  v->setTestId(std::move(id));
  parent->addSubview(v);
  return v;
}

// Yields "none" when hitTest finds nothing, as for a point outside the root's 320-wide bounds.
std::string idAt(const std::shared_ptr<View>& root, Point p) {
  auto hit = root->hitTest(p);
  return hit ? hit->testId() : "none";
}

TEST(ViewTree, HitTestingHonoursHiddenAlphaInteractionBoundsAndOrder) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  root->setTestId("root");
  add(root, {0, 0, 100, 100}, "back");
  add(root, {50, 50, 100, 100}, "front");
  add(root, {0, 200, 100, 100}, "base");
  // The next three strips cover base's rows 200-230, 230-260 and 260-290. Each is added after base
  // and so lies in front of it, and each is made untouchable in a different way, so a touch there
  // must fall through to base.
  add(root, {0, 200, 100, 30}, "hidden")->setHidden(true);
  add(root, {0, 230, 100, 30}, "clear")->setAlpha(0.005);
  add(root, {0, 260, 100, 30}, "inert")->setUserInteractionEnabled(false);
  // Alpha 0.02 is above the 0.01 cut-off that the case at 10,240 shows, so this view still takes
  // touches.
  auto faint = add(root, {200, 0, 100, 100}, "faint");
  faint->setAlpha(0.02);
  auto small = add(root, {200, 200, 10, 10}, "small");
  // The child spans 220-270 in root coordinates while small covers only 200-210, so 225,225 lies
  // in the child but outside small and never reaches it.
  add(small, {20, 20, 50, 50}, "outside");  // sticks out of its superview, which does not clip
  // Its child lies inside it, so only the ancestor's disabled interaction keeps 210,410 from
  // reaching the child.
  auto inertParent = add(root, {200, 400, 100, 100}, "inertParent");
  inertParent->setUserInteractionEnabled(false);
  add(inertParent, {0, 0, 50, 50}, "childOfInert");

  const std::vector<std::pair<Point, std::string>> cases = {
      {{10, 10}, "back"},
      {{60, 60}, "front"},         // later subviews are in front
      {{120, 120}, "front"},
      {{10, 210}, "base"},         // hidden view passes the touch on
      {{10, 240}, "base"},         // alpha below 0.01 too
      {{10, 270}, "base"},         // and a view without user interaction
      {{210, 10}, "faint"},        // a faint but visible view still takes it
      {{225, 225}, "root"},        // outside its superview, a subview is not reached
      {{210, 410}, "root"},        // nor below a non-interactive ancestor
      {{400, 10}, "none"},
  };
  for (const auto& [p, expected] : cases) {
    EXPECT_EQ(idAt(root, p), expected) << p.x << "," << p.y;
  }
}

TEST(ViewTree, ConvertsThroughNestedFramesAndAScrolledScrollView) {
  RunLoop::main().reset(std::make_shared<VirtualClock>());
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  auto outer = add(root, {10, 20, 300, 500}, "outer");
  auto inner = add(outer, {5, 7, 200, 200}, "inner");
  auto scroll = add<ScrollView>(outer, {0, 100, 300, 300}, "scroll");
  scroll->setContentSize({300, 1000});
  auto row = add(scroll, {0, 450, 300, 44}, "row");
  // The offset moves the scroll view's bounds origin to 0,400, so content at y 450 shows 50 points
  // below the scroll view's top.
  scroll->setContentOffset({0, 400});

  // inner's origin in root is 10+5, 20+7 = 15,27, so its point 1,1 maps to 16,28.
  EXPECT_EQ(inner->convertToRoot(Point{1, 1}), (Point{16, 28}));
  EXPECT_EQ(row->convertToRoot(Point{0, 0}), (Point{10, 170}));  // 20 + 100 + 450 - 400
  // The bounds start at the content offset 0,400, which cancels against the scroll, so the rect
  // lands at the frame's place on screen: 10, 20+100.
  EXPECT_EQ(scroll->convertToRoot(scroll->bounds()), (Rect{10, 120, 300, 300}));
  EXPECT_EQ(row->convertFromRoot(Point{10, 170}), (Point{0, 0}));
  // Root point 20,180 is y 60 inside the scroll view, or content y 460 once the offset is added,
  // which falls inside the row's 450-494.
  EXPECT_EQ(idAt(root, {20, 180}), "row");
  // Root y 130 is content y 410, which is above the row, so the scroll view itself is hit.
  EXPECT_EQ(idAt(root, {20, 130}), "scroll");  // content above the row, scrolled into view
}

TEST(ViewTree, VisibleTextsInReadingOrderSkipHiddenAndClippedViews) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  add<Label>(root, {0, 0, 100, 20}, "")->setText("标题");
  add<Label>(root, {0, 20, 100, 20}, "")->setText("");
  auto hidden = add<Label>(root, {0, 40, 100, 20}, "");
  hidden->setText("隐藏");
  hidden->setHidden(true);
  auto button = add<Button>(root, {0, 60, 100, 40}, "");
  button->setTitle("登录");
  auto field = add<TextField>(root, {0, 100, 100, 30}, "");
  field->setPlaceholder("请输入密码");
  auto secret = add<TextField>(root, {0, 130, 100, 30}, "");
  // With secure entry, the three characters of ab1 are reported as three bullets rather than as
  // the text.
  secret->setSecureTextEntry(true);
  secret->setText("ab1");
  // pages is 320 wide, so a label starting at x 320 lies wholly outside it and is clipped away.
  auto pages = add<ScrollView>(root, {0, 200, 320, 100}, "");
  add<Label>(pages, {0, 0, 100, 20}, "")->setText("第一页");
  add<Label>(pages, {320, 0, 100, 20}, "")->setText("第二页");  // beyond the clipping pages area
  add<Label>(root, {400, 0, 100, 20}, "")->setText("屏幕外");

  // The order follows the views from top to bottom, and the empty field reports its placeholder.
  // The empty label, the hidden label and the off-screen label are absent.
  EXPECT_EQ(root->visibleTexts(),
            (std::vector<std::string>{"标题", "登录", "请输入密码", "\u2022\u2022\u2022", "第一页"}));
}

// A clear overlay that closes on taps except those on list rows, as the saved-account
// list does.
class Overlay : public View, public GestureRecognizerDelegate {
 public:
  // Records the class of each view a touch lands on. Declining for a cell's content view lets the
  // touch reach the row instead of this recogniser.
  bool shouldReceiveTouch(GestureRecognizer&, View& touched) override {
    touchedClasses.push_back(touched.className());
    return touched.className() != "UITableViewCellContentView";
  }
  std::vector<std::string> touchedClasses;
};

class OneRow : public TableViewDataSource, public TableViewDelegate {
 public:
  int numberOfRowsInSection(TableView&, int) override { return 1; }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override {
    auto cell = std::make_shared<TableViewCell>();
    cell->textLabel()->setText("13800000000");
    return cell;
  }
  void didSelectRow(TableView&, IndexPath path) override { selected.push_back(path); }
  std::vector<IndexPath> selected;
};

TEST(ViewTree, TapRecognisersSeeTheTouchedViewAndCancelTheTouchWhenTheyRecognise) {
  RunLoop::main().reset(std::make_shared<VirtualClock>());
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  auto overlay = std::make_shared<Overlay>();
  overlay->setFrame(root->bounds());
  root->addSubview(overlay);
  // The list covers root x 30-290 and y 100-144, so its one row lies under 100,120.
  auto list = std::make_shared<TableView>(Rect{30, 100, 260, 44});
  auto rows = std::make_shared<OneRow>();
  list->setDataSource(rows);
  list->setDelegate(rows);
  overlay->addSubview(list);
  list->reloadData();
  int closes = 0;
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->setDelegate(std::static_pointer_cast<GestureRecognizerDelegate>(overlay));
  tap->addTarget(overlay.get(), "onClick", [&](GestureRecognizer&) { ++closes; });
  overlay->addGestureRecognizer(tap);

  root->deliverTap({100, 120});  // on the row's content: the recogniser declines, the row is chosen
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{0, 0}}));
  root->deliverTap({100, 400});  // outside the list
  EXPECT_EQ(closes, 1);
  // The delegate was asked once per tap: first about the row's content, then about the overlay
  // itself, whose class name is UIView.
  EXPECT_EQ(overlay->touchedClasses, (std::vector<std::string>{"UITableViewCellContentView", "UIView"}));

  // A disabled recogniser does not act, so a tap outside the list no longer closes anything.
  tap->setEnabled(false);
  root->deliverTap({100, 400});
  EXPECT_EQ(closes, 1);
}

TEST(ViewTree, AControlKeepsSingleTapsFromItsAncestorsRecognisers) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  auto button = std::make_shared<Button>(ButtonType::custom, Rect{10, 10, 100, 40});
  root->addSubview(button);
  int pressed = 0;
  int recognised = 0;
  button->addTarget(nullptr, "press", [&](Control&) { ++pressed; });
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->addTarget(nullptr, "tap", [&](GestureRecognizer& r) {
    ++recognised;
    EXPECT_EQ(r.location(), (Point{200, 300}));
  });
  root->addGestureRecognizer(tap);

  // The button covers 10-110 by 10-50. The first tap lands there and only presses it; the second
  // lands on root and only reaches root's recogniser.
  root->deliverTap({20, 20});
  root->deliverTap({200, 300});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(recognised, 1);
}

// A view that builds its own parts, as screens' views do: its recogniser and its table
// are made and attached while it is still being constructed.
class SelfBuiltPanel : public View, public TableViewDataSource {
 public:
  // Attaches a recogniser and a table while the panel is still being constructed, before
  // make_shared has returned an owner for it. The test checks that both work afterwards.
  SelfBuiltPanel() : View(Rect{0, 0, 320, 200}) {
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addTarget(this, "tap", [this](GestureRecognizer&) { ++taps; });
    addGestureRecognizer(tap);
    table = std::make_shared<TableView>(Rect{0, 100, 320, 100});
    addSubview(table);
  }
  int numberOfRowsInSection(TableView&, int) override { return 2; }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override {
    return std::make_shared<TableViewCell>(TableViewCellStyle::standard, "Cell");
  }
  int taps = 0;
  std::shared_ptr<TableView> table;
};

TEST(ViewTree, PartsAttachedWhileAViewIsBuiltWorkOnceItStands) {
  RunLoop::main().reset(std::make_shared<VirtualClock>());
  auto panel = std::make_shared<SelfBuiltPanel>();
  panel->table->setDataSource(std::static_pointer_cast<TableViewDataSource>(panel));
  // 50,50 lies above the table, which starts at y 100, so the tap lands on the panel and its own
  // recogniser.
  panel->deliverTap({50, 50});
  EXPECT_EQ(panel->taps, 1);
  // The row count is checked only after the main loop has run until idle, with the data source set
  // after construction.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(panel->table->numberOfRows(0), 2);
}

// Logs the superview it is told it will move to, by test id.
class Mover : public View {
 public:
  // Logs the destination's test id, or "none" when the view is being removed.
  void willMoveToSuperview(View* to) override { moves.push_back(to ? to->testId() : "none"); }
  std::vector<std::string> moves;
};

TEST(ViewTree, AViewHearsOnceBeforeEachChangeOfSuperview) {
  RunLoop::main().reset(std::make_shared<VirtualClock>());
  auto root = std::make_shared<View>(Rect{0, 0, 320, 480});
  auto first = add(root, {0, 0, 100, 100}, "first");
  auto second = add(root, {100, 0, 100, 100}, "second");
  auto mover = std::make_shared<Mover>();
  first->addSubview(mover);
  first->addSubview(std::make_shared<View>());
  // Reordering inside first is not a change of superview, so nothing is logged. Likewise, the
  // second removeFromSuperview finds no superview and logs nothing.
  first->insertSubview(mover, 1);  // within the same superview: no move
  second->addSubview(mover);       // straight from one to the other
  mover->removeFromSuperview();
  mover->removeFromSuperview();  // none already
  EXPECT_EQ(mover->moves, (std::vector<std::string>{"first", "second", "none"}));
}

}  // namespace
}  // namespace platform
