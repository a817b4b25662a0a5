#pragma once
// An alert: title, message and buttons, the cancel button first (index 0) and then the
// others in order. Shown alerts stack on the application: the newest is the one a
// person sees and presses; when it goes the one below shows again. A press dismisses
// the alert and tells the delegate the pressed index.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView& alert, int index) = 0;
};

class AlertView : public std::enable_shared_from_this<AlertView> {
 public:
  AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
            std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});

  // The newest alert on screen, or none.
  static std::shared_ptr<AlertView> visibleAlert();

  // Empty when the alert has none.
  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> d) { delegate_ = std::move(d); }

  // All button titles in index order.
  const std::vector<std::string>& buttonTitles() const { return buttons_; }
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  // 0 when there is a cancel button, else -1.
  int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
  // Index of the first button after the cancel button, or -1 without other buttons.
  int firstOtherButtonIndex() const;
  int addButton(std::string title);

  void show();
  bool isVisible() const;
  // Goes away without telling the delegate.
  void dismiss();

  // A person presses a button of this alert while it is the one on top: it goes away,
  // then the delegate hears the index. False (nothing happens) otherwise.
  bool press(int index);
  bool press(const std::string& buttonTitle);

 private:
  std::string title_;
  std::string message_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  std::vector<std::string> buttons_;
  bool hasCancel_ = false;
  int tag_ = 0;
};

}  // namespace platform
