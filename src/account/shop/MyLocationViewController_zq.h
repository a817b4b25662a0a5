/*
 * Declares the address-list screen, which serves its own table as data source and delegate, with
 * rows taken from array in order.
 */
#pragma once
// The sample shipping-address list "地址管理": six built-in addresses and a
// "新建收货地址" button; nothing is stored or sent.

#include <memory>
#include <string>
#include <vector>

#include "account/shop/MyLocation.h"
#include "account/shop/SampleShopScreen.h"
#include "views/TableView.h"

class MyLocationViewController_zq : public account::SampleShopScreen,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
 public:
  MyLocationViewController_zq();

  std::string className() const override { return "MyLocationViewController_zq"; }

  int numberOfRowsInSection(platform::TableView& table, int section) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  // Each row gets MyLocationTableViewCell_zq's fixed height of 135 points.
  std::optional<double> heightForRow(platform::TableView& table, platform::IndexPath path) override;

  // Row i shows array[i]; the table's row count is its size.
  std::vector<MyLocation> array;
  // Created in creatUI and empty before then.
  std::shared_ptr<platform::TableView> tableView;

 protected:
  void creatData() override;
  void creatUI() override;
};
