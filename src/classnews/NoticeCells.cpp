#include "classnews/NoticeCells.h"

namespace {

constexpr double kMargin = 15;
constexpr double kEnvelopeSide = 30;
constexpr double kContentTop = 10;
constexpr double kContentHeight = 22;
constexpr double kTimeTop = 36;
constexpr double kTimeHeight = 18;
// A wrapped outbox text: its top, what surrounds it (NewsModel::getheight), and the
// time line at the row's foot.
constexpr double kWrappedTop = 8;
constexpr double kAroundWrapped = 45;
constexpr double kTimeFromFoot = 29;
constexpr double kTimeLineHeight = 21;

std::shared_ptr<platform::Label> addLabel(platform::View& parent, platform::Rect frame, double fontSize,
                                          platform::Color colour) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setFont(platform::Font::system(fontSize));
  label->setTextColor(colour);
  parent.addSubview(label);
  return label;
}

}  // namespace

FromTableViewCell::FromTableViewCell(const std::string& reuseIdentifier, double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, reuseIdentifier) {
  xingfeng = std::make_shared<platform::ImageView>(platform::Rect{kMargin, 17, kEnvelopeSide, kEnvelopeSide});
  contentView()->addSubview(xingfeng);
  const double left = kMargin * 2 + kEnvelopeSide;
  content = addLabel(*contentView(), {left, kContentTop, width - left - kMargin, kContentHeight}, 15,
                     platform::Color::black());
  time = addLabel(*contentView(), {left, kTimeTop, width - left - kMargin, kTimeHeight}, 12, platform::Color::gray());
}

void FromTableViewCell::setViewWith(const NewsModel& notice) {
  content->setText(notice.content.value_or(""));
  xingfeng->setImage(platform::Image::named(notice.read_yes_no == "2" ? kUnreadImage : kReadImage));
  time->setText(notice.publish_time.value_or(""));
}

sendTableViewCell::sendTableViewCell(const std::string& reuseIdentifier, double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, reuseIdentifier), width_(width) {
  content = addLabel(*contentView(), {kMargin, kContentTop, width - kMargin * 2, kContentHeight}, 15,
                     platform::Color::black());
  time = addLabel(*contentView(), {kMargin, kTimeTop, width - kMargin * 2, kTimeHeight}, 12, platform::Color::gray());
}

void sendTableViewCell::wrapContent(double rowHeight) {
  const double textHeight = rowHeight - kAroundWrapped;
  content->setNumberOfLines(0);
  content->setFrame(
      {kMargin, kWrappedTop, width_ - kAroundWrapped, textHeight > kContentHeight ? textHeight : kContentHeight});
  time->setFrame({kMargin, rowHeight - kTimeFromFoot, width_ - kMargin * 2, kTimeLineHeight});
}

NotiTableViewCell::NotiTableViewCell(platform::Rect frame) : platform::View(frame) {
  setBackgroundColor(platform::Color::white());
  infoTItle = std::make_shared<platform::Label>(platform::Rect{kMargin, 10, frame.width() - kMargin * 2, 25});
  infoTItle->setFont(platform::Font::boldSystem(17));
  addSubview(infoTItle);
  TImeLabel = addLabel(*this, {kMargin, 40, frame.width() - kMargin * 2, 20}, 13, platform::Color::gray());
}

LookTableViewCell::LookTableViewCell(const std::string& reuseIdentifier, double width)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, reuseIdentifier) {
  name = addLabel(*contentView(), {kMargin, 0, width / 2 - kMargin, 44}, 16, platform::Color::black());
  phone = addLabel(*contentView(), {width / 2, 0, width / 2 - kMargin, 44}, 14, platform::Color::gray());
}
