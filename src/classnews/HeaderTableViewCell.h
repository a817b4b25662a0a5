#pragma once
// The text row of the post composers: a text view showing "请输入文字" until a person
// edits it, and the "发布" button, which hands the text view's text to the delegate.

#include <memory>
#include <string>

#include "views/Button.h"
#include "views/TableViewCell.h"
#include "views/TextView.h"

class sendMessageDelegata {
 public:
  virtual ~sendMessageDelegata() = default;
  // "发布" was tapped; `text` is the text view's text, the placeholder included.
  virtual void sendMessage(const std::string& text) = 0;
};

class HeaderTableViewCell : public platform::TableViewCell, public platform::TextViewDelegate {
 public:
  static constexpr const char* kPlaceholder = "请输入文字";
  static constexpr const char* kTextId = "post-text";  // the text view's test id

  // The cell with its text view and button, the cell the text view's delegate.
  static std::shared_ptr<HeaderTableViewCell> make(std::string reuseIdentifier);
  explicit HeaderTableViewCell(std::string reuseIdentifier);
  std::string className() const override { return "HeaderTableViewCell"; }

  void textViewDidBeginEditing(platform::TextView& view) override;
  void textViewDidEndEditing(platform::TextView& view) override;

  std::weak_ptr<platform::TextView> tf;
  std::shared_ptr<platform::Button> btn;
  std::weak_ptr<sendMessageDelegata> delegata;

 private:
  void send();
};
