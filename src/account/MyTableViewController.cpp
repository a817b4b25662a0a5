#include "account/MyTableViewController.h"

#include "controllers/TabBarController.h"

MyTableViewController::MyTableViewController() { setTitle("我的"); }

void MyTableViewController::viewWillAppear(bool) {
  if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(false);
}
