#pragma once
// The three parents pages of a student (see ParentsPageViewController.h).

#include <memory>

#include "contacts/ParentsPageViewController.h"
#include "views/Button.h"

// "学生通讯录": a tap on a parent opens a private chat with the parent.
class talkViewController : public ParentsPageViewController {
 public:
  talkViewController();
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;
};

// "检查安装": whether each parent has ever signed in ("dui" never, "dui2" else); the
// parents are remembered in the chat-user cache on a background queue.
class CheckUpMoreViewController : public ParentsPageViewController {
 public:
  CheckUpMoreViewController();
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;

 protected:
  void didLoadParents() override;
};

// "班级通讯录": kinship, name, phone and address, and a dial button that calls the
// parent through a "tel:" address.
class AddressDetailsViewController : public ParentsPageViewController {
 public:
  AddressDetailsViewController();
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  // The dial button of the row given by its tag.
  void point(platform::Button& button);
};
