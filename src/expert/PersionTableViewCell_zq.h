#pragma once
// A sample row of a person: the portrait "touxiang" and a name on the left, and on the
// right, on red, an attributed label of sample text that shows its emoticon codes as
// pictures and marks its web addresses, e-mail addresses, phone numbers, @names and
// #topics# (LabelText.h). A tapped link only writes its kind and text to the debug log
// ("点击了链接…"). The label is as high as its text at the width of the screen less 80,
// plus 10.

#include <memory>
#include <string>
#include <vector>

#include "richfeed/LabelText.h"
#include "views/GestureRecognizer.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/RichTextView.h"
#include "views/TableViewCell.h"

class PersionTableViewCell_zq : public platform::TableViewCell {
 public:
  static constexpr const char* kSampleName = "周园长";

  explicit PersionTableViewCell_zq(platform::TableViewCellStyle style = platform::TableViewCellStyle::standard,
                                   std::string reuseIdentifier = "");
  std::string className() const override { return "PersionTableViewCell_zq"; }

  // The label's height for `text` at `maxWidth`: its lines, plus 10.
  static double heightForEmojiText(const std::string& text, double maxWidth);
  // The label's height with the rest of the row around it.
  double rowHeight() const;

  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  // The label's link-tap report: the tapped link's text and kind.
  void didSelectLink(const std::string& link, LabelLinkKind kind);

  void layoutSubviews() override;

  std::weak_ptr<platform::ImageView> headImageView;
  std::weak_ptr<platform::Label> name;
  std::shared_ptr<platform::RichTextView> emojiLabel;

 private:
  void tapLabel(platform::GestureRecognizer& tap);

  std::string text_;
  std::vector<LabelLink> links_;
};
