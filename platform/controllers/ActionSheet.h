#pragma once
// An action sheet: a title and buttons indexed in the order destructive, others,
// cancel. Shown sheets stack on the application like alerts and are pressed as
// ButtonPrompt.h tells.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/ButtonPrompt.h"
#include "views/View.h"

namespace platform {

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(ActionSheet& sheet, int index) = 0;
};

class ActionSheet : public ButtonPrompt<ActionSheet, ActionSheetDelegate> {
 public:
  ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

  // The newest sheet on screen, or none.
  static std::shared_ptr<ActionSheet> visibleSheet();

  const std::string& title() const { return title_; }

  // -1 when the sheet has no such button.
  int destructiveButtonIndex() const { return hasDestructive_ ? 0 : -1; }
  int cancelButtonIndex() const { return hasCancel_ ? numberOfButtons() - 1 : -1; }

  // A touch on the dimmed screen beside the sheet, as the phone takes it: it presses
  // the cancel button when the sheet has one and does nothing otherwise. True when it
  // pressed.
  bool touchOutside() { return hasCancel_ && press(cancelButtonIndex()); }

  // Shows the sheet over `view` (kept weakly, readable as hostView()).
  void showInView(const std::shared_ptr<View>& view);
  std::shared_ptr<View> hostView() const { return host_.lock(); }

 private:
  friend class ButtonPrompt<ActionSheet, ActionSheetDelegate>;
  static std::vector<std::shared_ptr<ActionSheet>>& shownStack();

  std::string title_;
  bool hasCancel_ = false;
  bool hasDestructive_ = false;
  std::weak_ptr<View> host_;
};

}  // namespace platform
