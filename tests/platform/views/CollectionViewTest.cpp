/*
 * Tests the flow layout and the collection view built on it. computeFlowLayout is checked as a
 * pure function: from scroll direction, view size and each section's item sizes, insets and
 * spacing, it gives item and header frames plus a content size. The view tests register a cell
 * factory under a reuse identifier and use one object as both data source and delegate. That
 * object records which rows it was asked to build and which were selected. After the run loop has
 * settled, the tests check that cells exist only for items on screen and are reused as lines
 * scroll away.
 */
#include "views/CollectionView.h"

#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "views/Label.h"

namespace platform {
namespace {

// Builds a section of `items` equal sizes; the trailing aggregate member is left
// value-initialised.
FlowSection section(int items, Size size, EdgeInsets inset, double line, double interitem, Size header = {}) {
  return {std::vector<Size>(static_cast<std::size_t>(items), size), inset, line, interitem, header, {}};
}

TEST(FlowLayout, FramesForSmallGrids) {
  struct Case {
    std::string name;
    ScrollDirection direction;
    Size view;
    FlowSection input;
    std::vector<Rect> frames;
    Size content;
  };
  // Each line is spread to the insets, and a line holding one item is centred. Case two: the inner
  // width is 300, three 90-wide items leave (300 − 270) / 2 = 15 per gap, giving x 10, 115, 220.
  // The lone fourth item is centred at (320 − 90) / 2 = 115 and sits at y 5 + 50 + 8 = 63, and the
  // content height is 63 + 50 + 5 = 118. In the horizontal case the same rules run down columns:
  // 100 − 80 leaves a 20-point gap, and the lone item is centred at y 30.
  const std::vector<Case> cases = {
      {"four columns, the short last line justified", ScrollDirection::vertical, {320, 568},
       section(6, {80, 80}, {}, 0, 0),
       {{0, 0, 80, 80}, {80, 0, 80, 80}, {160, 0, 80, 80}, {240, 0, 80, 80}, {0, 80, 80, 80}, {240, 80, 80, 80}},
       {320, 160}},
      {"insets and spacing; a lone item is centred", ScrollDirection::vertical, {320, 568},
       section(4, {90, 50}, {5, 10, 5, 10}, 8, 10),
       {{10, 5, 90, 50}, {115, 5, 90, 50}, {220, 5, 90, 50}, {115, 63, 90, 50}},
       {320, 118}},
      {"a header above the inset", ScrollDirection::vertical, {320, 568},
       section(2, {150, 30}, {10, 0, 0, 0}, 10, 10, {0, 40}),
       {{0, 50, 150, 30}, {170, 50, 150, 30}},
       {320, 80}},
      {"horizontal: columns from the left", ScrollDirection::horizontal, {320, 100},
       section(5, {100, 40}, {}, 10, 10),
       {{0, 0, 100, 40}, {0, 60, 100, 40}, {110, 0, 100, 40}, {110, 60, 100, 40}, {220, 30, 100, 40}},
       {320, 100}},
  };
  for (const auto& c : cases) {
    FlowLayoutResult r = computeFlowLayout(c.direction, c.view, {c.input});
    EXPECT_EQ(r.itemFrames.at(0), c.frames) << c.name;
    EXPECT_EQ(r.contentSize, c.content) << c.name;
  }
  FlowLayoutResult withHeader = computeFlowLayout(ScrollDirection::vertical, {320, 568},
                                                  {section(1, {10, 10}, {}, 0, 0, {0, 40}), section(1, {10, 10}, {}, 0, 0)});
  EXPECT_EQ(withHeader.headerFrames[0], (Rect{0, 0, 320, 40}));
  // The second section starts below the first's 40-point header and 10-point item, at y 50. Its
  // lone 10-wide item is centred at (320 − 10) / 2 = 155.
  EXPECT_EQ(withHeader.itemFrames[1][0], (Rect{155, 50, 10, 10}));  // the second section follows the first
}

class NameCell : public CollectionViewCell {
 public:
  // A cell whose content view holds one 70 by 20 label for the name.
  NameCell() : label(std::make_shared<Label>(Rect{0, 0, 70, 20})) { contentView()->addSubview(label); }
  std::shared_ptr<Label> label;
};

// Serves as both data source and delegate and makes every item 80 by 80. `asked` logs each row a
// cell was built for, and `selected` logs each tapped row.
class Students : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  int numberOfItemsInSection(CollectionView&, int) override { return static_cast<int>(names.size()); }
  std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, IndexPath p) override {
    asked.push_back(p.row);
    // The static cast relies on "indentify" being registered with a NameCell factory before any
    // load.
    auto cell = std::static_pointer_cast<NameCell>(view.dequeueReusableCell("indentify", p));
    cell->label->setText(names[std::size_t(p.row)]);
    return cell;
  }
  std::optional<Size> sizeForItem(CollectionView&, IndexPath) override { return Size{80, 80}; }
  void didSelectItem(CollectionView&, IndexPath p) override { selected.push_back(p.row); }
  std::vector<std::string> names{"小明", "小红", "小刚", "小丽", "小华"};
  std::vector<int> selected;
  std::vector<int> asked;
};

TEST(CollectionView, LoadsFromRegisteredCellsAndSelectsOnTap) {
  RunLoop::main().reset(std::make_shared<VirtualClock>());
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  CollectionViewFlowLayout layout;
  layout.minimumInteritemSpacing = 0;
  layout.minimumLineSpacing = 0;
  auto grid = std::make_shared<CollectionView>(Rect{0, 0, 320, 400}, layout);
  auto students = std::make_shared<Students>();
  grid->registerCell("indentify", [] { return std::make_shared<NameCell>(); });
  root->addSubview(grid);
  grid->setDataSource(students);
  grid->setDelegate(students);
  // Lets work queued by adding the view and setting its sources run before the checks read layout
  // or cells.
  RunLoop::main().runUntilIdle();

  ASSERT_EQ(grid->numberOfItems(0), 5);
  // With no spacing, four 80-point items fill 320 exactly. Item 4 is alone on the second line, so
  // it is centred at (320 − 80) / 2 = 120, y 80, and the content is two lines, 160 high.
  EXPECT_EQ(grid->frameForItem({0, 4}), (Rect{120, 80, 80, 80}));
  EXPECT_EQ(grid->contentSize(), (Size{320, 160}));
  EXPECT_EQ(root->visibleTexts(), (std::vector<std::string>{"小明", "小红", "小刚", "小丽", "小华"}));

  students->names.pop_back();
  // The count comes from the last load, so removing a name changes nothing until reloadData.
  EXPECT_EQ(grid->numberOfItems(0), 5);  // until the next reload
  // (130, 90) lies inside item 4's frame, x 120 to 200 and y 80 to 160.
  root->deliverTap({130, 90});
  EXPECT_EQ(students->selected, std::vector<int>{4});
  EXPECT_EQ(grid->indexPathForSelectedItem(), (IndexPath{0, 4}));
  grid->reloadData();
  EXPECT_EQ(grid->numberOfItems(0), 4);
  // Reloading clears the selection.
  EXPECT_FALSE(grid->indexPathForSelectedItem());
  // An identifier with no registered factory yields no cell.
  EXPECT_FALSE(grid->dequeueReusableCell("unregistered", {0, 0}));
}

TEST(CollectionView, MakesCellsOnlyForTheItemsOnScreen) {
  RunLoop::main().reset(std::make_shared<VirtualClock>());
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  CollectionViewFlowLayout layout;
  layout.minimumInteritemSpacing = 0;
  layout.minimumLineSpacing = 0;
  auto grid = std::make_shared<CollectionView>(Rect{0, 0, 320, 400}, layout);
  auto students = std::make_shared<Students>();
  students->names.clear();
  for (int i = 0; i < 100; ++i) students->names.push_back("学生" + std::to_string(i));
  grid->registerCell("indentify", [] { return std::make_shared<NameCell>(); });
  root->addSubview(grid);
  grid->setDataSource(students);
  grid->setDelegate(students);
  RunLoop::main().runUntilIdle();

  // 100 items at four per line make 25 lines of 80 points.
  EXPECT_EQ(grid->contentSize(), (Size{320, 25 * 80}));
  EXPECT_EQ(students->asked.size(), 20u) << "five lines of four in 400 points";
  EXPECT_EQ(grid->subviews().size(), 20u);
  EXPECT_FALSE(grid->cellForItem({0, 20}));
  EXPECT_EQ(grid->frameForItem({0, 99}), (Rect{240, 24 * 80, 80, 80})) << "every item is placed";

  students->asked.clear();
  // Scrolling 160 points moves two lines: rows 0 to 7 leave, rows 20 to 27 come on screen and each
  // is built once. The cell count stays 20 because departed cells are handed out again.
  grid->simulateSwipe({0, 160}, true);
  EXPECT_EQ(students->asked, (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27}));
  EXPECT_EQ(grid->indexPathsForVisibleItems().front(), (IndexPath{0, 8}));
  EXPECT_EQ(grid->subviews().size(), 20u) << "the cells of the lines that left were reused";
}

}  // namespace
}  // namespace platform
