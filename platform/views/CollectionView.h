#pragma once
// A grid of items in sections, laid out by a flow layout (CollectionViewFlowLayout.h)
// and filled by a data source and a delegate.
//
// As with tables (TableView.h), what is shown is what the data source answered at the
// last reload, and only the items on screen (overlapping the bounds) have cells: a
// reload, a scroll or a change of size asks cellForItem for the items that came on
// screen and pools the cells of those that left it. Supplementary views are asked for
// at the reload, for every section. The first load comes on the run-loop turn after
// the view joins a superview (or gets a data source while in one). Cells come only from
// registrations: dequeueReusableCell hands out a pooled cell of that identifier
// (after prepareForReuse) or a new one from its factory; an unregistered identifier
// gives none, and an item whose cell is missing stays empty (logged; the phone would
// end the app). Supplementary views (section headers and footers) are made afresh
// by the factory registered for their kind and identifier.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/CellPool.h"
#include "views/CollectionViewCell.h"
#include "views/CollectionViewFlowLayout.h"
#include "views/ContentViews.h"
#include "views/FirstLoad.h"
#include "views/IndexPath.h"
#include "views/ScrollView.h"
#include "views/ShownSections.h"

namespace platform {

class CollectionView;

enum class SupplementaryKind { header, footer };

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
  virtual int numberOfItemsInSection(CollectionView&, int section) = 0;
  virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, IndexPath path) = 0;
  // Asked for a section whose header or footer reference size is above 0.
  virtual std::shared_ptr<View> viewForSupplementaryElement(CollectionView&, SupplementaryKind, IndexPath) {
    return nullptr;
  }
};

// Every answer defaults to the flow layout's own values and to the phone's behaviour.
class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual std::optional<Size> sizeForItem(CollectionView&, IndexPath) { return std::nullopt; }
  virtual std::optional<EdgeInsets> insetForSection(CollectionView&, int /*section*/) { return std::nullopt; }
  virtual std::optional<double> minimumLineSpacingForSection(CollectionView&, int /*section*/) { return std::nullopt; }
  virtual std::optional<double> minimumInteritemSpacingForSection(CollectionView&, int /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<Size> referenceSizeForHeaderInSection(CollectionView&, int /*section*/) { return std::nullopt; }
  virtual std::optional<Size> referenceSizeForFooterInSection(CollectionView&, int /*section*/) { return std::nullopt; }
  virtual bool shouldSelectItem(CollectionView&, IndexPath) { return true; }
  virtual void didSelectItem(CollectionView&, IndexPath) {}
  virtual void didDeselectItem(CollectionView&, IndexPath) {}
};

class CollectionView : public ScrollView {
 public:
  CollectionView(Rect frame, CollectionViewFlowLayout layout);

  std::string className() const override { return "UICollectionView"; }

  // Changes take effect at the next reload or invalidateLayout.
  CollectionViewFlowLayout& layout() { return layout_; }
  const CollectionViewFlowLayout& layout() const { return layout_; }
  // Lays the shown items out again with the current layout values.
  void invalidateLayout();

  void setDataSource(std::weak_ptr<CollectionViewDataSource> d);
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  // Also the scroll delegate.
  void setDelegate(std::weak_ptr<CollectionViewDelegate> d);
  std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool a) { allowsSelection_ = a; }

  void registerCell(const std::string& identifier, std::function<std::shared_ptr<CollectionViewCell>()> factory);
  std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, IndexPath path);
  void registerSupplementaryView(SupplementaryKind kind, const std::string& identifier,
                                 std::function<std::shared_ptr<View>()> factory);
  std::shared_ptr<View> dequeueReusableSupplementaryView(SupplementaryKind kind, const std::string& identifier,
                                                         IndexPath path);

  void reloadData();
  bool hasLoaded() const { return firstLoad_.done(); }

  // ---- The shown content.
  int numberOfSections() const { return sections_.count(); }
  int numberOfItems(int section) const { return sections_.itemCount(section); }
  std::shared_ptr<CollectionViewCell> cellForItem(IndexPath path) const;
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
  Rect frameForItem(IndexPath path) const;
  std::shared_ptr<View> supplementaryView(SupplementaryKind kind, int section) const;
  // Items whose frame overlaps the visible part of the content: the items with cells.
  std::vector<IndexPath> indexPathsForVisibleItems() const;

  // ---- Selection: the app's own calls, no delegate is told.
  void selectItem(IndexPath path);
  void deselectItem(IndexPath path);
  std::optional<IndexPath> indexPathForSelectedItem() const { return sections_.selected(); }

  // ---- A person's tap on an item (the driver's): shouldSelectItem, then
  // didDeselectItem of the item selected before (when another), then didSelectItem.
  bool simulateTapItem(IndexPath path);

  void layoutSubviews() override;
  void didMoveToSuperview() override;

 protected:
  void contentOffsetDidChange() override;

 private:
  struct Item {
    std::shared_ptr<CollectionViewCell> cell;
    Rect frame;
  };
  struct Section {
    std::vector<Item> items;
    FlowSection flow;  // the sizes and spacings the layout is given, an item size per item
    std::shared_ptr<View> header;
    std::shared_ptr<View> footer;
    Rect headerFrame;
    Rect footerFrame;
  };

  // Places every item and supplementary view, then shows the cells of the items on screen.
  void layoutContent();
  void showVisibleCells();

  CollectionViewFlowLayout layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  bool allowsSelection_ = true;
  CellPool<CollectionViewCell> cells_;
  std::map<std::pair<SupplementaryKind, std::string>, std::function<std::shared_ptr<View>()>> supplementaryFactories_;
  ShownSections<Section> sections_;
  ContentViews content_;
  FirstLoad firstLoad_;
};

}  // namespace platform
