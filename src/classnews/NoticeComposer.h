#pragma once
// What the two notice composers share: the notice text with its grey placeholder
// "请输入文字", the rows that open a recipient picker, the orange "发送" button, the
// checks before a send and the send. The recipients are the picker rows' choices, row by
// row, as one list; a choice whose id text is empty (rows that all came without an id) is
// left out whole, and with no id text at all nobody is chosen. A send shows "正在发布...";
// success calls `reload` (when set), pops the composer and shows the server's message
// over the window, so it stays visible on the screen below; a refusal or a lost
// connection shows its toast here and keeps the input. A send runs once at a time,
// however often "发送" is tapped while it is under way.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "classnews/RecipientSections.h"
#include "controllers/NavigationController.h"
#include "controllers/ViewController.h"
#include "net/TRWeb.h"
#include "views/Label.h"
#include "views/TextView.h"

// "   选择学生(3人)" for 3 chosen, "   选择学生" for none.
std::string pickerRowText(const std::string& what, int count);

class NoticeComposer : public platform::ViewController, public platform::TextViewDelegate {
 public:
  NoticeComposer() { setHidesBottomBarWhenPushed(true); }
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

  // Everybody chosen, picker row by picker row, leaving out a choice without ids.
  RecipientChoice recipients() const;

 protected:
  // The title, the back item and the pale grey background, below the navigation bar.
  void buildComposer();
  // A white row at `y` reading "   " + `what` with an arrow; a tap pushes a new `Picker`,
  // whose choice replaces the row's, and the row then reads `what` with the count.
  template <class Picker>
  void addPickerRow(double y, const std::string& what) {
    const std::size_t row = pickers_.size();
    std::weak_ptr<NoticeComposer> weak = sharedThis<NoticeComposer>();
    pickers_.push_back({what, addRow(y, pickerRowText(what, 0), [weak, row] {
                          if (auto screen = weak.lock()) screen->template openPicker<Picker>(row);
                        }),
                         {}});
  }
  // A 1-point line at `y`.
  void addLine(double y);
  // The text view at `y` and the send button 10 points below it.
  void addTextAndSend(double y);

  // The text is empty or still the placeholder.
  bool textMissing() const;
  // Says `noRecipients` when no id is chosen, else "请输入文字" when the text is
  // missing, else sends the notice to the recipients.
  void sendToRecipients(const std::string& noRecipients);
  // Sends the notice; see the header comment.
  void sendNotice(const std::string& endpoint, TRWeb::Params params);

 private:
  struct PickerRow {
    std::string what;
    std::shared_ptr<platform::Label> label;
    RecipientChoice choice;
  };

  std::shared_ptr<platform::Label> addRow(double y, const std::string& text, std::function<void()> open);
  template <class Picker>
  void openPicker(std::size_t row) {
    auto picker = std::make_shared<Picker>();
    std::weak_ptr<NoticeComposer> weak = sharedThis<NoticeComposer>();
    picker->data = [weak, row](const RecipientChoice& choice) {
      if (auto screen = weak.lock()) screen->chose(row, choice);
    };
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
  }
  void chose(std::size_t row, const RecipientChoice& choice);

  std::vector<PickerRow> pickers_;
  bool sending_ = false;
};
