#pragma once
// What the two notice composers share: the notice text with its grey placeholder
// "请输入文字", the rows that open a recipient picker, the orange "发送" button and the
// send. A send shows "正在发布..."; success calls `reload` (when set), pops the composer
// and shows the server's message over the window, so it stays visible on the screen
// below; a refusal or a lost connection shows its toast here and keeps the input. A
// send runs once at a time, however often "发送" is tapped while it is under way.

#include <functional>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "controllers/NavigationController.h"
#include "controllers/ViewController.h"
#include "net/TRWeb.h"
#include "views/Label.h"
#include "views/TextView.h"

class NoticeComposer : public platform::ViewController, public platform::TextViewDelegate {
 public:
  static constexpr const char* kPlaceholder = "请输入文字";
  static constexpr const char* kTextTestId = "notice-text";
  static constexpr double kRowHeight = 50;

  // Set by the opener before the push; runs after a successful send.
  std::function<void()> reload;
  std::weak_ptr<AppDelegate> app;
  std::shared_ptr<platform::TextView> tf;

  // The send button's action.
  virtual void onClick() = 0;

  void textViewDidBeginEditing(platform::TextView& view) override;
  void textViewDidEndEditing(platform::TextView& view) override;

 protected:
  // The title, the back item and the pale grey background, below the navigation bar.
  void buildComposer();
  // A white row at `y` reading `text` with an arrow, whose tap runs `open`; its label.
  std::shared_ptr<platform::Label> addPickerRow(double y, const std::string& text, std::function<void()> open);
  // A 1-point line at `y`.
  void addLine(double y);
  // The text view at `y` and the send button 10 points below it.
  void addTextAndSend(double y);

  // The text is empty or still the placeholder.
  bool textMissing() const;
  // Sends the notice; see the header comment.
  void sendNotice(const std::string& endpoint, TRWeb::Params params);

 private:
  bool sending_ = false;
};

// "   选择学生(3人)" for 3 chosen, "   选择学生" for none.
std::string pickerRowText(const std::string& what, int count);

// Pushes a new `Picker` over `composer`; its choice replaces the composer's `ids`,
// `names` and `roleTypes`, and the row `label` then reads `what` with the count.
template <class Picker, class Composer>
void openPicker(Composer& composer, std::string Composer::*ids, std::string Composer::*names,
                std::string Composer::*roleTypes, std::shared_ptr<platform::Label> Composer::*label, std::string what) {
  auto picker = std::make_shared<Picker>();
  std::weak_ptr<Composer> weak = composer.template sharedThis<Composer>();
  picker->data = [=](const std::string& chosenIds, const std::string& chosenNames, const std::string& chosenRoles,
                     int count) {
    auto screen = weak.lock();
    if (!screen) return;
    (*screen).*ids = chosenIds;
    (*screen).*names = chosenNames;
    (*screen).*roleTypes = chosenRoles;
    ((*screen).*label)->setText(pickerRowText(what, count));
  };
  if (auto nav = composer.navigationController()) nav->pushViewController(picker, true);
}
