#pragma once
// A table row's view. Its parts live in the content view (class name
// "UITableViewCellContentView", which a gesture's should-receive test can read).
//
// Layout, in points: the content view spans the cell less the accessory's room on
// the right (33 for a disclosure indicator or a checkmark, 47 for the detail
// buttons, an accessory view's width plus 15). Inside it, with a 15-point margin:
// the image view at the size the cell gives its picture (setImageSize), else at its
// image's size no taller than the row (a larger picture is scaled down, its sides
// kept in proportion), centred vertically; the text label after it;
// - default: the text label fills the rest, full height (no detail label);
// - value1: the text label on the left, the detail label right-aligned at the right;
// - subtitle: the text label above the middle, the detail label below it.
// Fonts: text label 17; detail label 17 grey in value1, 12 black in subtitle.

#include <memory>
#include <optional>
#include <string>

#include "views/ImageView.h"
#include "views/Label.h"
#include "views/View.h"

namespace platform {

class TableView;

enum class TableViewCellStyle { standard, value1, subtitle };
enum class AccessoryType { none, disclosureIndicator, detailDisclosureButton, checkmark, detailButton };
enum class SelectionStyle { none, blue, gray, standard };

class TableViewCell : public View {
 public:
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::standard, std::string reuseIdentifier = "");

  std::string className() const override { return "UITableViewCell"; }
  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }

  const std::shared_ptr<View>& contentView() const { return contentView_; }
  const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
  // None in the default style.
  const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
  // The size the row gives its picture, whatever the picture's own; none (the
  // default): the picture's own size, no taller than the row.
  void setImageSize(std::optional<Size> size);

  AccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(AccessoryType a);
  const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> v);
  SelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(SelectionStyle s) { selectionStyle_ = s; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);

  // Called when the table hands the cell out again from its reuse pool.
  virtual void prepareForReuse() {}

  void layoutSubviews() override;
  // A tap on the row selects it through its table.
  bool handleTap(Point p) override;

 private:
  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::optional<Size> imageSize_;
  AccessoryType accessoryType_ = AccessoryType::none;
  std::shared_ptr<View> accessoryView_;
  SelectionStyle selectionStyle_ = SelectionStyle::standard;
  bool selected_ = false;
};

// The view a table makes for a section title.
class TableViewHeaderFooterView : public View {
 public:
  explicit TableViewHeaderFooterView(std::string title);
  std::string className() const override { return "UITableViewHeaderFooterView"; }
  const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<Label> textLabel_;
};

}  // namespace platform
