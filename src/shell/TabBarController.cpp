/*
 * Builds the shell's three tabs when its view loads. Each tab root goes into a Nav1ViewController
 * whose bar text is white at 20 points and whose tab item gets a title and image. The three stacks
 * are then set in order and the first is selected.
 */
#include "shell/TabBarController.h"

#include "account/MyTableViewController.h"
#include "app/AppDelegate.h"
#include "app/BarStyle.h"
#include "shell/ClassViewController.h"
#include "contacts/ChatListViewController.h"
#include "controllers/Application.h"

namespace {

constexpr double kTabBarTitleSize = 20;

std::shared_ptr<Nav1ViewController> makeStack(const std::shared_ptr<platform::ViewController>& root,
                                              const char* title, const char* image) {
  auto stack = platform::NavigationController::withRoot<Nav1ViewController>(root);
  stack->tabBarItem()->title = title;
  stack->tabBarItem()->imageName = image;
  styleBarTextWhite(*stack->navigationBar(), kTabBarTitleSize);
  return stack;
}

}  // namespace

std::shared_ptr<TabBarController> TabBarController::of(const AppDelegate& app) {
  // Null when the delegate has no shell or holds one of another class.
  return std::dynamic_pointer_cast<TabBarController>(app.myTabar);
}

void TabBarController::viewDidLoad() {
  app = AppDelegate::shared();
  tabBar()->setTintColor(kBrandOrange);
  tabBar()->setBarTintColor(platform::Color::white());
  createleft();
  createcenter();
  createright();
  auto& bars = platform::NavigationBar::appearance();
  bars.barTintColor = kBarTint;
  bars.backgroundImage = kBarBackgroundImage;
  // The create calls above fill nav1 to nav3 first; their order here is tab order 0, 1, 2.
  setViewControllers({nav1, nav2, nav3});
  setSelectedIndex(0);
  platform::Application::shared().setStatusBarStyle(platform::StatusBarStyle::light);
}

void TabBarController::createleft() { nav1 = makeStack(std::make_shared<ClassViewController>(), "班级", "banji"); }

void TabBarController::createcenter() {
  // The chat list is made through the IM kit's factory rather than make_shared.
  nav2 = makeStack(platform::IMConversationListViewController::make<ChatListViewController>(), "通讯录", "tongxunlu");
}

void TabBarController::createright() { nav3 = makeStack(std::make_shared<MyTableViewController>(), "我的", "wode2"); }
