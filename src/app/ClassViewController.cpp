/*
 * Titles the screen and unhides the tab bar each time it comes into view.
 */
#include "app/ClassViewController.h"

#include "controllers/TabBarController.h"

ClassViewController::ClassViewController() { setTitle("班级"); }

void ClassViewController::viewWillAppear(bool) {
  if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(false);
}
