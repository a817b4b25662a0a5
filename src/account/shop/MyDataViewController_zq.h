/*
 * Declares the order-list screen, which serves its own table as both data source and delegate,
 * with rows taken from array.
 */
#pragma once
// The sample order list "我的订单": a four-column header over six built-in orders;
// nothing is stored or sent.

#include <memory>
#include <string>
#include <vector>

#include "account/shop/SampleShopScreen.h"
#include "account/shop/TRmyData.h"
#include "views/TableView.h"

class MyDataViewController_zq : public account::SampleShopScreen,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
 public:
  MyDataViewController_zq();

  std::string className() const override { return "MyDataViewController_zq"; }

  int numberOfRowsInSection(platform::TableView& table, int section) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  // Every row gets the order cell's fixed height.
  std::optional<double> heightForRow(platform::TableView& table, platform::IndexPath path) override;

  // Row i shows array[i]; the row count is its size.
  std::vector<TRmyData> array;
  // Created in creatUI and empty until then.
  std::shared_ptr<platform::TableView> tableView;

 protected:
  void creatData() override;
  void creatUI() override;
};
