#pragma once
// The rows of the notice screens: an inbox notice with its envelope (closed while
// unread), an outbox notice, the detail screen's header and a receipt's recipient.

#include <memory>
#include <string>

#include "classnews/NewsModel.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"
#include "views/View.h"

// An inbox notice: the envelope, the text on one line and the time below it.
class FromTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kUnreadImage = "xinfeng1";
  static constexpr const char* kReadImage = "xinfeng2";

  FromTableViewCell(const std::string& reuseIdentifier, double width);
  std::string className() const override { return "FromTableViewCell"; }

  // The text, the time, and "xinfeng1" while `read_yes_no` is "2", else "xinfeng2".
  void setViewWith(const NewsModel& notice);

  std::shared_ptr<platform::Label> content;
  std::shared_ptr<platform::Label> time;
  std::shared_ptr<platform::ImageView> xingfeng;
};

// An outbox notice: the text on one line and the time below it.
class sendTableViewCell : public platform::TableViewCell {
 public:
  sendTableViewCell(const std::string& reuseIdentifier, double width);
  std::string className() const override { return "sendTableViewCell"; }

  // Lets the text wrap over a row `rowHeight` high (NewsModel::getheight), the time
  // at the row's foot.
  void wrapContent(double rowHeight);

  std::shared_ptr<platform::Label> content;
  std::shared_ptr<platform::Label> time;

 private:
  double width_;
};

// The detail screen's header: the notice's title and time.
class NotiTableViewCell : public platform::View {
 public:
  explicit NotiTableViewCell(platform::Rect frame);
  std::string className() const override { return "NotiTableViewCell"; }

  std::shared_ptr<platform::Label> infoTItle;
  std::shared_ptr<platform::Label> TImeLabel;
};

// A recipient of a sent notice: the name; the phone label stays empty.
class LookTableViewCell : public platform::TableViewCell {
 public:
  LookTableViewCell(const std::string& reuseIdentifier, double width);
  std::string className() const override { return "LookTableViewCell"; }

  std::shared_ptr<platform::Label> name;
  std::shared_ptr<platform::Label> phone;
};
