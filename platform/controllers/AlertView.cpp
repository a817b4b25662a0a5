/*
 * Builds alerts with the cancel button first and the other titles after it, and points their shown
 * list at the application's alert list.
 */
#include "controllers/AlertView.h"

#include "controllers/Application.h"

namespace platform {

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : ButtonPrompt(std::move(delegate)), title_(std::move(title)), message_(std::move(message)) {
  if (cancelButtonTitle) {
    hasCancel_ = true;
    appendButton(std::move(*cancelButtonTitle));
  }
  for (auto& t : otherButtonTitles) appendButton(std::move(t));
}

std::shared_ptr<AlertView> AlertView::visibleAlert() { return Application::shared().visibleAlert(); }

std::vector<std::shared_ptr<AlertView>>& AlertView::shownStack() { return Application::shared().alerts_; }

int AlertView::firstOtherButtonIndex() const {
  // The others start right after cancel. With cancel and two others this is 1; with cancel alone,
  // first equals numberOfButtons() (1), so the result is -1.
  int first = hasCancel_ ? 1 : 0;
  return first < numberOfButtons() ? first : -1;
}

}  // namespace platform
