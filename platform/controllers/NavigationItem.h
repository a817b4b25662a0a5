#pragma once
// What a screen puts on the navigation bar while it is the top screen: a title or a
// title view, and bar button items on the left and on the right.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/Geometry.h"
#include "views/View.h"

namespace platform {

enum class BarButtonItemStyle { plain, bordered, done };

// A bar button shows an image or a title; a tap runs its action.
class BarButtonItem {
 public:
  static std::shared_ptr<BarButtonItem> withTitle(std::string title, std::function<void()> action = {});
  static std::shared_ptr<BarButtonItem> withImage(std::string imageName, std::function<void()> action = {});

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> t) { title_ = std::move(t); }
  const std::optional<std::string>& imageName() const { return imageName_; }
  void setImageName(std::optional<std::string> name) { imageName_ = std::move(name); }
  const std::optional<Color>& tintColor() const { return tintColor_; }
  void setTintColor(std::optional<Color> c) { tintColor_ = c; }
  BarButtonItemStyle style() const { return style_; }
  void setStyle(BarButtonItemStyle s) { style_ = s; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  bool hasAction() const { return static_cast<bool>(action_); }
  void setAction(std::function<void()> action) { action_ = std::move(action); }

  // A person taps the item: runs the action when the item is enabled and has one.
  // True when an action ran.
  bool tap();

 private:
  std::optional<std::string> title_;
  std::optional<std::string> imageName_;
  std::optional<Color> tintColor_;
  BarButtonItemStyle style_ = BarButtonItemStyle::plain;
  bool enabled_ = true;
  int tag_ = 0;
  std::function<void()> action_;
};

class NavigationItem {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> v) { titleView_ = std::move(v); }

  const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) { left_ = std::move(item); }
  // Right items, from the right edge inwards; the first is "the" right item.
  const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
  void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) { right_ = std::move(items); }
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool h) { hidesBackButton_ = h; }

 private:
  std::string title_;
  std::shared_ptr<View> titleView_;
  std::shared_ptr<BarButtonItem> left_;
  std::vector<std::shared_ptr<BarButtonItem>> right_;
  bool hidesBackButton_ = false;
};

}  // namespace platform
