#pragma once
// A plain screen that shows one cell on its own: titled with the cell's class name, a
// plain table of one row holding the cell the factory makes when the screen loads, as
// tall as the cell's frame (44 points when the cell gives no height). A "返回" item on
// the left pops it.

#include <functional>
#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "views/TableView.h"

namespace platform {

class CellScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  CellScreen(std::string title, std::function<std::shared_ptr<TableViewCell>()> makeCell);

  int numberOfRowsInSection(TableView&, int) override { return cell_ ? 1 : 0; }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override { return cell_; }
  std::optional<double> heightForRow(TableView&, IndexPath) override;

 protected:
  void viewDidLoad() override;

 private:
  std::string title_;
  std::function<std::shared_ptr<TableViewCell>()> makeCell_;
  std::shared_ptr<TableViewCell> cell_;
};

}  // namespace platform
