#pragma once
// A tab shell: one screen per tab, one selected. Switching tabs runs the appearance
// calls at once (the old tab's screen disappears, the new one's appears), unlike a push.

#include <memory>
#include <string>
#include <vector>

#include "controllers/TabBar.h"
#include "controllers/ViewController.h"

namespace platform {

class TabBarController;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  // A person taps a tab: may it be selected? Default: yes.
  virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
  // After a person's tap selected it. Default: nothing.
  virtual void didSelectViewController(TabBarController&, ViewController&) {}
};

class TabBarController : public ViewController {
 public:
  TabBarController();
  ~TabBarController() override;
  std::string className() const override { return "UITabBarController"; }

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
  // Screens that already have another place are refused (logged). The selection stays
  // where it was when still in range, else goes to tab 0.
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> tabs);

  std::size_t selectedIndex() const { return selected_; }
  std::shared_ptr<ViewController> selectedViewController() const;
  // Selects from code: no delegate questions. Out of range: nothing.
  void setSelectedIndex(std::size_t index);

  const std::shared_ptr<TabBar>& tabBar() const { return tabBar_; }

  std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TabBarControllerDelegate> d) { delegate_ = std::move(d); }

  // A person taps a tab, by index or by its item's title: the delegate may refuse;
  // tapping the selected tab again takes its navigation stack back to the root.
  // True when the tab was taken.
  bool tapTab(std::size_t index);
  bool tapTab(const std::string& title);

  std::vector<std::shared_ptr<ViewController>> shownChildren() const override;

 protected:
  void loadView() override;
  void placeChildViews() override;

 private:
  void syncTabBar();

  std::vector<std::shared_ptr<ViewController>> tabs_;
  std::size_t selected_ = 0;
  std::shared_ptr<TabBar> tabBar_;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
  std::weak_ptr<View> contentView_;
};

}  // namespace platform
