/*
 * Shows one factory-made cell in a one-row table filling the view, with the screen as the table's
 * data source and delegate; the cell is made in viewDidLoad, so until then the table has no rows.
 */
#include "console/CellScreen.h"

#include "controllers/NavigationController.h"

namespace platform {

namespace {

constexpr double kDefaultRowHeight = 44;

}  // namespace

CellScreen::CellScreen(std::string title, std::function<std::shared_ptr<TableViewCell>()> makeCell)
    : title_(std::move(title)), makeCell_(std::move(makeCell)) {}

std::optional<double> CellScreen::heightForRow(TableView&, IndexPath) {
  const double height = cell_ ? cell_->frame().height() : 0;
  // No cell, or a frame height of zero or less, gives 44 points.
  return height > 0 ? height : kDefaultRowHeight;
}

void CellScreen::viewDidLoad() {
  setEdgesForExtendedLayout(kRectEdgeLeft | kRectEdgeBottom | kRectEdgeRight);  // the table starts below the bar
  setTitle(title_);
  // The back item captures a weak pointer, so the item does not keep the screen alive; if the
  // screen is gone or has no navigation controller, the press does nothing.
  std::weak_ptr<ViewController> weak = weak_from_this();
  navigationItem().setLeftBarButtonItem(BarButtonItem::withTitle("返回", [weak] {
    auto self = weak.lock();
    if (auto nav = self ? self->navigationController() : nullptr) nav->popViewController(true);
  }));
  if (makeCell_) cell_ = makeCell_();
  auto table = std::make_shared<TableView>(view()->bounds());
  // shared_from_this requires the screen to be owned by a shared_ptr by the time it loads.
  auto self = std::static_pointer_cast<CellScreen>(shared_from_this());
  table->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
  view()->addSubview(table);
  table->reloadData();
}

}  // namespace platform
