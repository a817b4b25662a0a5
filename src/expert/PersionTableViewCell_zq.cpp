/*
 * Sets up a person row and its rich-text label, then answers the label's link taps. The
 * constructor builds the fixed portrait and name, then hands the sample text to `setText`, which
 * splits the result of `labelTextOf` in two. The label view gets the display text, the plain links
 * and the pictures; the cell keeps the typed links for itself. `layoutSubviews` re-measures the
 * label with the same `layOut` that `heightForEmojiText` and `rowHeight` use, so the frame and the
 * row height agree. A tap is mapped to a link index and then to that link's kind for the debug
 * log.
 */
#include "expert/PersionTableViewCell_zq.h"

#include "richfeed/EmoticonPictures.h"
#include "richfeed/FeedText.h"
#include "controllers/Screen.h"
#include "core/DebugLog.h"

namespace {

// A label's lines: 15-point text, 18 points apart.
constexpr platform::RichTextStyle kLabelStyle{15, 18, 15};
constexpr double kLabelLeft = 65;
constexpr double kLabelTop = 10;

const std::string kSampleText =
    "欢迎加入荷塘亲子圈！活动代码放在代码仓库https://code.lotuspondkids.cn/pond/samples，有问题可以@园园老师，"
    "也欢迎参加话题#亲子阅读打卡#。报名电话：13712345678，报名邮箱：signup@lotuspondkids.cn。"
    "今天大家的心情/::)/::D/::P/::O/::(/::<，下周的活动安排见www.lotuspondkids.cn/events，"
    "意见和建议请写信到ideas@lotuspondkids.cn";

// The label starts at x 65 and this width leaves 15 points on its right, so on a 375-point screen
// it is 295 wide and ends at 360.
double labelWidth() { return platform::Screen::main().width() - 80; }

platform::RichTextLayout layOut(const LabelText& text, double width) {
  return platform::layOutRichText(text.display, width, kLabelStyle, text.pictures, feedtext::kPictureMetrics);
}

}  // namespace

PersionTableViewCell_zq::PersionTableViewCell_zq(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
  registerEmoticonPictures();
  auto head = std::make_shared<platform::ImageView>(platform::Rect{10, 10, 50, 50});
  head->setImage(platform::Image::named("touxiang"));
  contentView()->addSubview(head);
  headImageView = head;

  auto label = std::make_shared<platform::Label>(platform::Rect{10, 60, 50, 25});
  label->setFont(platform::Font::system(15));
  label->setTextAlignment(platform::TextAlignment::center);
  label->setTextColor(platform::Color::black());
  label->setText(kSampleName);
  contentView()->addSubview(label);
  name = label;

  emojiLabel = std::make_shared<platform::RichTextView>();
  emojiLabel->setStyle(kLabelStyle);
  emojiLabel->setPictureMetrics(feedtext::kPictureMetrics);
  emojiLabel->setBackgroundColor(platform::Color::redColor());
  auto tap = std::make_shared<platform::TapGestureRecognizer>();
  // The cell owns its label, so it outlasts every tap on it.
  tap->addTarget(this, "attributedLabel:didSelectLink:", [this](platform::GestureRecognizer& r) { tapLabel(r); });
  emojiLabel->addGestureRecognizer(tap);
  addSubview(emojiLabel);
  setText(kSampleText);
}

double PersionTableViewCell_zq::heightForEmojiText(const std::string& text, double maxWidth) {
  // A layout 54 high gives 64.
  return layOut(labelTextOf(text), maxWidth).height() + 10;
}

double PersionTableViewCell_zq::rowHeight() const {
  // The row is never under 95: a label 40 high gives max(85, 50) + 10 = 95, and one 110 high gives
  // 130.
  return std::max(85.0, kLabelTop + heightForEmojiText(text_, labelWidth())) + 10;
}

void PersionTableViewCell_zq::setText(const std::string& text) {
  text_ = text;
  LabelText shown = labelTextOf(text);
  std::vector<platform::RichTextLink> links;
  // The view takes only the plain links, in the same order as `links_`, so an index the view
  // reports also indexes `links_` and recovers the link's kind.
  for (const auto& l : shown.links) links.push_back(l.link);
  links_ = std::move(shown.links);
  emojiLabel->setContent(std::move(shown.display), std::move(links), std::move(shown.pictures));
  // Refits the label's frame to the new text, since its height depends on the text.
  layoutSubviews();
}

void PersionTableViewCell_zq::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // Width and height are recomputed from the current text on every layout, so a screen-width
  // change or new text resizes the label.
  emojiLabel->setFrame({kLabelLeft, kLabelTop, labelWidth(), heightForEmojiText(text_, labelWidth())});
}

void PersionTableViewCell_zq::tapLabel(platform::GestureRecognizer& tap) {
  const auto index = emojiLabel->linkAt(tap.location());
  // A tap off any link yields no index; an index past `links_` is also dropped.
  if (!index || *index >= links_.size()) return;
  didSelectLink(links_[*index].link.text, links_[*index].kind);
}

void PersionTableViewCell_zq::didSelectLink(const std::string& link, LabelLinkKind kind) {
  platform::debugLog(linkTapLine(kind, link));
}
