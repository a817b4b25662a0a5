#pragma once
// An action sheet: a title and buttons indexed in the order destructive, others,
// cancel. Shown sheets stack on the application like alerts; a press on the one on top
// dismisses it and tells the delegate the index.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/View.h"

namespace platform {

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(ActionSheet& sheet, int index) = 0;
};

class ActionSheet : public std::enable_shared_from_this<ActionSheet> {
 public:
  ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

  // The newest sheet on screen, or none.
  static std::shared_ptr<ActionSheet> visibleSheet();

  const std::string& title() const { return title_; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ActionSheetDelegate> d) { delegate_ = std::move(d); }

  const std::vector<std::string>& buttonTitles() const { return buttons_; }
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  // -1 when the sheet has no such button.
  int destructiveButtonIndex() const { return hasDestructive_ ? 0 : -1; }
  int cancelButtonIndex() const { return hasCancel_ ? numberOfButtons() - 1 : -1; }

  // Shows the sheet over `view` (kept weakly, readable as hostView()).
  void showInView(const std::shared_ptr<View>& view);
  std::shared_ptr<View> hostView() const { return host_.lock(); }
  bool isVisible() const;
  void dismiss();

  bool press(int index);
  bool press(const std::string& buttonTitle);

 private:
  std::string title_;
  std::weak_ptr<ActionSheetDelegate> delegate_;
  std::vector<std::string> buttons_;
  bool hasCancel_ = false;
  bool hasDestructive_ = false;
  int tag_ = 0;
  std::weak_ptr<View> host_;
};

}  // namespace platform
