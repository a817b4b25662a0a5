/*
 * Builds a table row's view and keeps its parts placed. The constructor makes the content view,
 * image view and text label (plus a detail label outside the standard style), then lays them out
 * once. Each setter that moves something (accessory type or view, picture size) lays them out
 * again. layoutSubviews narrows the content view by the accessory's room, places the picture, then
 * shares the width that is left between the labels by style. A tap is passed to the TableView that
 * directly holds the cell. TableViewHeaderFooterView holds one title label, inset 15 points on
 * each side.
 */
#include "views/TableViewCell.h"

#include "views/TableView.h"
#include "views/TextMeasure.h"

namespace platform {

namespace {

constexpr double kMargin = 15;

class CellContentView : public View {
 public:
  std::string className() const override { return "UITableViewCellContentView"; }
};

// An accessory view's own width beats the type: a 30-wide view takes 45 points.
double accessoryRoom(AccessoryType type, const std::shared_ptr<View>& view) {
  if (view) return view->frame().width() + kMargin;
  switch (type) {
    case AccessoryType::none:
      return 0;
    case AccessoryType::disclosureIndicator:
    case AccessoryType::checkmark:
      return 33;
    case AccessoryType::detailDisclosureButton:
    case AccessoryType::detailButton:
      return 47;
  }
  // Reached only for a value that none of the cases name.
  return 0;
}

// Where the row's picture goes: the size given it, else its image's own, scaled down
// to the row's height when taller; none without either.
std::optional<Size> pictureSize(const std::optional<Size>& given, const std::optional<Image>& image, double rowHeight) {
  if (given) return given;
  if (!image) return std::nullopt;
  const Size own = image->size;
  // A zero or negative height keeps the picture's own size, so there is no division by zero.
  // Example: an 80-high, 60-wide picture in a 44 row becomes 60*44/80 = 33 wide and 44 high.
  if (own.height <= rowHeight || own.height <= 0) return own;
  return Size{own.width * rowHeight / own.height, rowHeight};
}

}  // namespace

// Starts at 320 by 44 points with a white background.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<CellContentView>()),
      textLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
  setBackgroundColor(Color::white());
  addSubview(contentView_);
  contentView_->addSubview(imageView_);
  contentView_->addSubview(textLabel_);
  if (style_ != TableViewCellStyle::standard) {
    detailTextLabel_ = std::make_shared<Label>();
    if (style_ == TableViewCellStyle::value1) {
      detailTextLabel_->setTextColor(Color::rgb(142, 142, 147));
      detailTextLabel_->setTextAlignment(TextAlignment::right);
    } else {
      detailTextLabel_->setFont(Font::system(12));
    }
    contentView_->addSubview(detailTextLabel_);
  }
  // Gives every part a frame at once, before any setter or resize runs.
  layoutSubviews();
}

void TableViewCell::setAccessoryType(AccessoryType a) {
  accessoryType_ = a;
  layoutSubviews();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> v) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(v);
  if (accessoryView_) addSubview(accessoryView_);
  layoutSubviews();
}

void TableViewCell::setImageSize(std::optional<Size> size) {
  imageSize_ = size;
  layoutSubviews();
}

// Only stores the flag: the animated argument is ignored and nothing is redrawn here.
void TableViewCell::setSelected(bool selected, bool) { selected_ = selected; }

void TableViewCell::layoutSubviews() {
  Rect b = bounds();
  double room = accessoryRoom(accessoryType_, accessoryView_);
  // Clamped at 0, so an accessory wider than the cell leaves an empty content view rather than a
  // negative width.
  contentView_->setFrame({0, 0, std::max(0.0, b.width() - room), b.height()});
  if (accessoryView_) {
    Rect a = accessoryView_->frame();
    // Keeps its own size, 15 points from the cell's right edge, centred vertically.
    accessoryView_->setFrame({b.width() - kMargin - a.width(), (b.height() - a.height()) / 2, a.width(), a.height()});
  }
  double w = contentView_->frame().width();
  double h = b.height();
  double x = kMargin;
  if (auto size = pictureSize(imageSize_, imageView_->image(), h)) {
    imageView_->setFrame({kMargin, (h - size->height) / 2, size->width, size->height});
    // Text starts one margin after the picture: a 33-wide picture puts it at 63.
    x = kMargin + size->width + kMargin;
  } else {
    // With no picture the image view shrinks to a point, and the text starts at the 15-point
    // margin.
    imageView_->setFrame({kMargin, h / 2, 0, 0});
  }
  // The width left for the labels, keeping a right margin; never negative.
  double room2 = std::max(0.0, w - x - kMargin);
  switch (style_) {
    case TableViewCellStyle::standard:
      textLabel_->setFrame({x, 0, room2, h});
      break;
    case TableViewCellStyle::value1: {
      // The detail text takes its measured width first, up to the room; the text label gets what
      // remains, up to its own width. Example: room 200, detail 80, text 150 gives 80 and 120.
      double dw = std::min(room2, TextMeasure::lineWidth(detailTextLabel_->text(), detailTextLabel_->font()));
      double tw = std::min(room2 - dw, TextMeasure::lineWidth(textLabel_->text(), textLabel_->font()));
      textLabel_->setFrame({x, 0, std::max(0.0, tw), h});
      detailTextLabel_->setFrame({w - kMargin - dw, 0, dw, h});
      break;
    }
    case TableViewCellStyle::subtitle: {
      double th = TextMeasure::lineHeight(textLabel_->font().size);
      double dh = TextMeasure::lineHeight(detailTextLabel_->font().size);
      // One line each: the text label ends at the middle and the detail label starts there.
      textLabel_->setFrame({x, h / 2 - th, room2, th});
      detailTextLabel_->setFrame({x, h / 2, room2, dh});
      break;
    }
  }
}

bool TableViewCell::handleTap(Point) {
  // The tap counts as handled even when the superview is not a table or the cell is not one of its
  // shown rows.
  auto table = std::dynamic_pointer_cast<TableView>(superview());
  if (!table) return true;
  if (auto path = table->indexPathForCell(*this)) table->simulateTapRow(*path);
  return true;
}

TableViewHeaderFooterView::TableViewHeaderFooterView(std::string title) : textLabel_(std::make_shared<Label>()) {
  textLabel_->setText(std::move(title));
  textLabel_->setFont(Font::system(14));
  textLabel_->setTextColor(Color::rgb(109, 109, 114));
  addSubview(textLabel_);
}

void TableViewHeaderFooterView::layoutSubviews() {
  Rect b = bounds();
  // Spans the full height, inset 15 points on both sides.
  textLabel_->setFrame({15, 0, std::max(0.0, b.width() - 30), b.height()});
}

}  // namespace platform
