/*
 * The screen is its own table data source and delegate. creatData fills array, and creatUI lays
 * four equal header labels over a plain table. The table callbacks read array row by row into
 * reused order cells.
 */
#include "account/shop/MyDataViewController_zq.h"

#include <array>
#include "ui/Palette.h"

#include "account/shop/MyOrderTableViewCell_zq.h"
#include "controllers/Screen.h"
#include "views/Label.h"

namespace {

constexpr double kHeaderHeight = 40;
constexpr double kTableTop = 42;

}  // namespace

MyDataViewController_zq::MyDataViewController_zq() : SampleShopScreen("我的订单", true) {}

void MyDataViewController_zq::creatData() {
  array = {
      {"怎么教育儿子", "2015/10/21", "12", "已完成"},
      {"第三款", "2015/01/21", "130", "成订单"},
      {"怎地方很多", "2014/04/11", "104", "已完成"},
      {"怎么教育儿子", "2013/10/21", "187", "已完成"},
      {"活动", "2016/10/21", "321", "计划中"},
      {"怎么教育就到了", "2016/01/21", "108", "未完成"},
  };
}

void MyDataViewController_zq::creatUI() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  view()->setBackgroundColor(kPaleGrey);

  const std::array<const char*, 4> headings = {"项目", "日期", "消息", "状态"};
  for (std::size_t i = 0; i < headings.size(); ++i) {
    // Column i starts at i·W/4; on a 320-point screen the columns start at 0, 80, 160 and 240.
    auto heading =
        std::make_shared<platform::Label>(platform::Rect{static_cast<double>(i) * W / 4, 0, W / 4, kHeaderHeight});
    heading->setText(headings[i]);
    heading->setTextAlignment(platform::TextAlignment::center);
    heading->setBackgroundColor(platform::Color::white());
    view()->addSubview(heading);
  }

  // The table starts 2 points under the 40-point header, so a strip of the grey background shows
  // between them. Its height is the screen height less the 42 points above it and a further 64.
  tableView = std::make_shared<platform::TableView>(platform::Rect{0, kTableTop, W, H - kTableTop - 64},
                                                    platform::TableViewStyle::plain);
  tableView->setTableFooterView(std::make_shared<platform::View>());
  // shared_from_this needs the controller to be held by a shared_ptr when creatUI runs. The table
  // keeps only weak references, so it does not keep the controller alive.
  auto self = std::static_pointer_cast<MyDataViewController_zq>(shared_from_this());
  tableView->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
  view()->addSubview(tableView);
}

int MyDataViewController_zq::numberOfRowsInSection(platform::TableView&, int) { return static_cast<int>(array.size()); }

std::optional<double> MyDataViewController_zq::heightForRow(platform::TableView&, platform::IndexPath) {
  return MyOrderTableViewCell_zq::kHeight;
}

std::shared_ptr<platform::TableViewCell> MyDataViewController_zq::cellForRow(platform::TableView& table,
                                                                             platform::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<MyOrderTableViewCell_zq>(
      table.dequeueReusableCell(MyOrderTableViewCell_zq::kReuseIdentifier));
  // A dequeued cell of another type casts to null, and a fresh one is made instead.
  if (!cell) cell = std::make_shared<MyOrderTableViewCell_zq>();
  // at() throws for a row past the end; the row count reported is array.size(), so rows stay in
  // range.
  const TRmyData& row = array.at(static_cast<std::size_t>(path.row));
  cell->project->setText(row.project);
  cell->news->setText(row.news);
  cell->Date->setText(row.Date);
  cell->state->setText(row.state);
  return cell;
}
