#pragma once
// The contacts panel, page 0 of the chat tab: a short fixed menu that opens the
// address-book lists on the chat tab's navigation stack, each pushed with the tab bar
// hidden. AddressBookView is the teacher's ("检查是否安装", "同事", "家长", "园长");
// AddressTeaBookView the director's ("检查是否安装", "同事", "家长", with class pickers).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "views/TableView.h"
#include "views/View.h"

class AppDelegate;

class AddressBookView : public platform::View,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "cellId";
  using ScreenFactory = std::function<std::shared_ptr<platform::ViewController>()>;

  // The teacher's panel.
  explicit AddressBookView(platform::Rect frame);

  // The screen whose navigation stack receives the lists (the chat tab); held weakly.
  std::weak_ptr<platform::ViewController> chatDelegate;
  std::weak_ptr<AppDelegate> app;
  std::vector<std::string> titles;
  std::shared_ptr<platform::TableView> menu;

  int numberOfRowsInSection(platform::TableView&, int section) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

 protected:
  AddressBookView(platform::Rect frame, std::vector<std::string> rowTitles, std::vector<ScreenFactory> rowScreens);
  void didMoveToSuperview() override;

 private:
  std::vector<ScreenFactory> screens_;
};

class AddressTeaBookView : public AddressBookView {
 public:
  explicit AddressTeaBookView(platform::Rect frame);
};
