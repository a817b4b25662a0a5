#pragma once
// An alert: title, message and buttons, the cancel button first (index 0) and then the
// others in order. Shown alerts stack on the application and are pressed as
// ButtonPrompt.h tells.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/ButtonPrompt.h"

namespace platform {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView& alert, int index) = 0;
};

class AlertView : public ButtonPrompt<AlertView, AlertViewDelegate> {
 public:
  AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
            std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

  // The newest alert on screen, or none.
  static std::shared_ptr<AlertView> visibleAlert();

  // Empty when the alert has none.
  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }

  // 0 when there is a cancel button, else -1.
  int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
  // Index of the first button after the cancel button, or -1 without other buttons.
  int firstOtherButtonIndex() const;
  int addButton(std::string title) { return appendButton(std::move(title)); }

  void show() { stackOnTop(); }

 private:
  friend class ButtonPrompt<AlertView, AlertViewDelegate>;
  static std::vector<std::shared_ptr<AlertView>>& shownStack();

  std::string title_;
  std::string message_;
  bool hasCancel_ = false;
};

}  // namespace platform
