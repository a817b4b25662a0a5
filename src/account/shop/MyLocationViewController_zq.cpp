/*
 * Follows the order list's pattern. creatData fills array with six addresses, and creatUI puts a
 * plain table over a strip that holds the add button. The table callbacks fill reused address
 * cells from array.
 */
#include "account/shop/MyLocationViewController_zq.h"

#include "account/shop/MyLocationTableViewCell_zq.h"
#include "controllers/Screen.h"
#include "views/Button.h"
#include "ui/Palette.h"

MyLocationViewController_zq::MyLocationViewController_zq() : SampleShopScreen("地址管理", true) {}

void MyLocationViewController_zq::creatData() {
  array = {
      {"王丽", "1380012345", "北京市海淀区学院路12号"},  {"张伟", "139876543", "上海市浦东新区世纪大道88号"},
      {"李娜", "1861234567", "广州市天河区体育西路6号"}, {"刘洋", "135246801", "深圳市南山区科技园南路3号"},
      {"陈静", "1507654321", "杭州市西湖区文三路45号"},  {"赵磊", "188135792", "成都市武侯区人民南路9号"},
  };
}

void MyLocationViewController_zq::creatUI() {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  view()->setBackgroundColor(platform::Color::white());

  // The 50 points under the table hold the button: 7.5 above it, 35 of button and 7.5 below. A
  // further 64 points of the screen height are left out of the table.
  const double tableHeight = H - 50 - 64;
  tableView =
      std::make_shared<platform::TableView>(platform::Rect{0, 0, W, tableHeight}, platform::TableViewStyle::plain);
  tableView->setTableFooterView(std::make_shared<platform::View>());
  // As with the order list, shared_from_this needs a shared_ptr owner, and the table holds the
  // controller only weakly.
  auto self = std::static_pointer_cast<MyLocationViewController_zq>(shared_from_this());
  tableView->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
  tableView->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
  view()->addSubview(tableView);

  auto add = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                platform::Rect{15, tableHeight + 7.5, W - 30, 35});
  add->setBackgroundColor(kBrandOrange);
  add->setCornerRadius(3);
  add->setImage(platform::Image::named("tianjia"));
  // The leading spaces put room between the image and the title.
  add->setTitle("  新建收货地址");
  view()->addSubview(add);
}

int MyLocationViewController_zq::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(array.size());
}

std::optional<double> MyLocationViewController_zq::heightForRow(platform::TableView&, platform::IndexPath) {
  return MyLocationTableViewCell_zq::kHeight;
}

std::shared_ptr<platform::TableViewCell> MyLocationViewController_zq::cellForRow(platform::TableView& table,
                                                                                 platform::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<MyLocationTableViewCell_zq>(
      table.dequeueReusableCell(MyLocationTableViewCell_zq::kReuseIdentifier));
  // A dequeued cell of another type casts to null and is replaced by a new one.
  if (!cell) cell = std::make_shared<MyLocationTableViewCell_zq>();
  // Set on every pass, reused cells included, so rows never show a selection highlight.
  cell->setSelectionStyle(platform::SelectionStyle::none);
  const MyLocation& row = array.at(static_cast<std::size_t>(path.row));
  cell->name->setText(row.name);
  cell->phoneNumber->setText(row.phoneNumber);
  cell->address->setText(row.address);
  return cell;
}
