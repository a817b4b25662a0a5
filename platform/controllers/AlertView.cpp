#include "controllers/AlertView.h"

#include <algorithm>

#include "controllers/Application.h"

namespace platform {

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
  if (cancelButtonTitle) {
    hasCancel_ = true;
    buttons_.push_back(std::move(*cancelButtonTitle));
  }
  for (auto& t : otherButtonTitles) buttons_.push_back(std::move(t));
}

std::shared_ptr<AlertView> AlertView::visibleAlert() { return Application::shared().visibleAlert(); }

int AlertView::firstOtherButtonIndex() const {
  int first = hasCancel_ ? 1 : 0;
  return first < numberOfButtons() ? first : -1;
}

int AlertView::addButton(std::string title) {
  buttons_.push_back(std::move(title));
  return numberOfButtons() - 1;
}

void AlertView::show() {
  auto& alerts = Application::shared().alerts_;
  auto self = shared_from_this();
  alerts.erase(std::remove(alerts.begin(), alerts.end(), self), alerts.end());
  alerts.push_back(self);
}

bool AlertView::isVisible() const {
  const auto& alerts = Application::shared().alerts_;
  return std::any_of(alerts.begin(), alerts.end(), [this](const auto& a) { return a.get() == this; });
}

void AlertView::dismiss() {
  auto& alerts = Application::shared().alerts_;
  alerts.erase(std::remove_if(alerts.begin(), alerts.end(), [this](const auto& a) { return a.get() == this; }),
               alerts.end());
}

bool AlertView::press(int index) {
  if (Application::shared().visibleAlert().get() != this || index < 0 || index >= numberOfButtons()) return false;
  auto keep = shared_from_this();
  dismiss();
  if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
  return true;
}

bool AlertView::press(const std::string& buttonTitle) {
  auto it = std::find(buttons_.begin(), buttons_.end(), buttonTitle);
  if (it == buttons_.end()) return false;
  return press(static_cast<int>(it - buttons_.begin()));
}

}  // namespace platform
