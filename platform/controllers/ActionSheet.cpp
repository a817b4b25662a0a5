#include "controllers/ActionSheet.h"

#include <algorithm>

#include "controllers/Application.h"

namespace platform {

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), delegate_(std::move(delegate)) {
  if (destructiveButtonTitle) {
    hasDestructive_ = true;
    buttons_.push_back(std::move(*destructiveButtonTitle));
  }
  for (auto& t : otherButtonTitles) buttons_.push_back(std::move(t));
  if (cancelButtonTitle) {
    hasCancel_ = true;
    buttons_.push_back(std::move(*cancelButtonTitle));
  }
}

std::shared_ptr<ActionSheet> ActionSheet::visibleSheet() { return Application::shared().visibleActionSheet(); }

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
  host_ = view;
  auto& sheets = Application::shared().sheets_;
  auto self = shared_from_this();
  sheets.erase(std::remove(sheets.begin(), sheets.end(), self), sheets.end());
  sheets.push_back(self);
}

bool ActionSheet::isVisible() const {
  const auto& sheets = Application::shared().sheets_;
  return std::any_of(sheets.begin(), sheets.end(), [this](const auto& s) { return s.get() == this; });
}

void ActionSheet::dismiss() {
  auto& sheets = Application::shared().sheets_;
  sheets.erase(std::remove_if(sheets.begin(), sheets.end(), [this](const auto& s) { return s.get() == this; }),
               sheets.end());
}

bool ActionSheet::press(int index) {
  if (Application::shared().visibleActionSheet().get() != this || index < 0 || index >= numberOfButtons()) {
    return false;
  }
  auto keep = shared_from_this();
  dismiss();
  if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
  return true;
}

bool ActionSheet::press(const std::string& buttonTitle) {
  auto it = std::find(buttons_.begin(), buttons_.end(), buttonTitle);
  if (it == buttons_.end()) return false;
  return press(static_cast<int>(it - buttons_.begin()));
}

}  // namespace platform
