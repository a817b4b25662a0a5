/*
 * Builds action sheets whose buttons run destructive, then the others, then cancel, and points
 * their shown list at the application's sheet list. showInView keeps the host weakly and puts the
 * sheet on top.
 */
#include "controllers/ActionSheet.h"

#include "controllers/Application.h"

namespace platform {

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : ButtonPrompt(std::move(delegate)), title_(std::move(title)) {
  if (destructiveButtonTitle) {
    hasDestructive_ = true;
    appendButton(std::move(*destructiveButtonTitle));
  }
  for (auto& t : otherButtonTitles) appendButton(std::move(t));
  // Cancel is added last, which is why cancelButtonIndex is numberOfButtons() - 1. With a
  // destructive button, two others and cancel, cancel is 3.
  if (cancelButtonTitle) {
    hasCancel_ = true;
    appendButton(std::move(*cancelButtonTitle));
  }
}

std::shared_ptr<ActionSheet> ActionSheet::visibleSheet() { return Application::shared().visibleActionSheet(); }

std::vector<std::shared_ptr<ActionSheet>>& ActionSheet::shownStack() { return Application::shared().sheets_; }

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
  host_ = view;
  stackOnTop();
}

}  // namespace platform
