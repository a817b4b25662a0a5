/*
 * Turns checked content into a cached layout, picture subviews and readable text for the lines the
 * view's height shows. setContent filters and sorts links and pictures; it and the style and
 * metric setters drop the cached layout and then rebuild the picture views. layout() rebuilds
 * lazily whenever the bounds' width differs from the cached layout's width. Pictures become inline
 * runs of the metrics' measure, so layOutRichText and the view break lines alike. shownEnd bounds
 * what readShown, shownLinks and the line count report.
 */
#include "views/RichTextView.h"

#include <algorithm>

#include "core/Utf16.h"
#include "views/Image.h"

namespace platform {

namespace {

// True only for a low surrogate right after a high one, a unit that starts no character; false at
// index 0 or past the end.
bool isSecondHalfOfPair(const std::u16string& text, std::size_t i) {
  return i > 0 && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 &&
         text[i - 1] <= 0xDBFF;
}

}  // namespace

namespace {

// Every picture becomes a run at its location with the metrics' advance, ascent and descent, in
// the given order; the layout sorts runs itself.
std::vector<InlineRun> runsOf(const std::vector<RichTextPicture>& pictures, const InlinePictureMetrics& metrics) {
  std::vector<InlineRun> runs;
  runs.reserve(pictures.size());
  for (const auto& p : pictures) runs.push_back({p.location, metrics.advance, metrics.ascent, metrics.descent});
  return runs;
}

}  // namespace

// Both free functions build their runs through runsOf, so measuring off the view gives the lines
// the view would show.
RichTextLayout layOutRichText(std::u16string text, double width, const RichTextStyle& style,
                              const std::vector<RichTextPicture>& pictures, const InlinePictureMetrics& metrics) {
  return RichTextLayout(std::move(text), width, style, runsOf(pictures, metrics));
}

std::size_t countRichTextLines(std::u16string_view text, double width, const RichTextStyle& style,
                               const std::vector<RichTextPicture>& pictures, const InlinePictureMetrics& metrics) {
  return RichTextLayout::countLines(text, width, style, runsOf(pictures, metrics));
}

RichTextView::RichTextView(Rect frame) : View(frame) { setBackgroundColor(Color::clear()); }

void RichTextView::setStyle(RichTextStyle style) {
  style_ = style;
  layout_.reset();
  placePictures();
}

void RichTextView::setPictureMetrics(InlinePictureMetrics metrics) {
  pictureMetrics_ = metrics;
  layout_.reset();
  placePictures();
}

void RichTextView::setContent(std::u16string text, std::vector<RichTextLink> links,
                              std::vector<RichTextPicture> pictures) {
  text_ = std::move(text);
  links_.clear();
  for (auto& link : links) {
    // A link starting at or past the end is dropped; one reaching past it is cut, e.g. text 10
    // units, link at 8 of length 5 keeps length 2.
    if (link.range.location >= text_.size()) continue;
    link.range.length = std::min(link.range.length, text_.size() - link.range.location);
    links_.push_back(std::move(link));
  }
  pictures_.clear();
  for (auto& picture : pictures) {
    // A picture outside the text or on a pair's second half is dropped.
    if (picture.location >= text_.size() || isSecondHalfOfPair(text_, picture.location)) continue;
    pictures_.push_back(std::move(picture));
  }
  // Stable, so pictures at one location keep their given order; shownImageName and readShown
  // binary-search this order.
  std::stable_sort(pictures_.begin(), pictures_.end(),
                   [](const RichTextPicture& a, const RichTextPicture& b) { return a.location < b.location; });
  // The cache is dropped before placePictures, so pictureFrame lays out the new content.
  layout_.reset();
  placePictures();
}

const RichTextLayout& RichTextView::layout() const {
  const double width = bounds().width();
  // layout_ is mutable so this const getter can rebuild it; the width is compared exactly, and
  // each rebuild copies text_.
  if (!layout_ || layout_->width() != width) layout_ = layOutRichText(text_, width, style_, pictures_, pictureMetrics_);
  return *layout_;
}

AttributedText RichTextView::attributedText(const std::string& fontName) const {
  AttributedText out(toUtf8(text_), {Font::named(fontName, style_.fontSize), plainColor_});
  for (const auto& link : links_) out.addAttributes(link.range, {std::nullopt, linkColor_});
  return out;
}

Color RichTextView::colorAt(std::size_t utf16) const {
  for (const auto& link : links_) {
    if (utf16 >= link.range.location && utf16 < link.range.end()) return linkColor_;
  }
  return plainColor_;
}

std::size_t RichTextView::shownLineCount() const {
  const double height = bounds().height();
  const auto& l = layout();
  std::size_t count = 0;
  while (count < l.lineCount() && style_.linePitch * static_cast<double>(count) < height - 1e-9) ++count;
  return count;
}

std::size_t RichTextView::shownEnd() const { return layout().indexAfterLines(shownLineCount()); }

std::optional<std::size_t> RichTextView::linkAt(Point p) const {
  auto caret = layout().caretAt(p);
  if (!caret) return std::nullopt;
  for (std::size_t i = 0; i < links_.size(); ++i) {
    // Both ends included, so a caret right after a link's last unit still hits it; the first link
    // in order wins.
    if (links_[i].range.location <= *caret && *caret <= links_[i].range.end()) return i;
  }
  return std::nullopt;
}

Rect RichTextView::pictureFrame(const RichTextPicture& picture) const {
  const auto& l = layout();
  const std::size_t line = l.lineOf(picture.location);
  // The picture's left edge is the caret before its unit plus the inset; its bottom is the
  // baseline plus the drop, its top that minus its height.
  const double x = l.offsetInLine(line, picture.location) + pictureMetrics_.inset;
  const double bottom = l.baselineOrigin(line).y + pictureMetrics_.drop;
  return {x, bottom - pictureMetrics_.size.height, pictureMetrics_.size.width, pictureMetrics_.size.height};
}

std::optional<std::string> RichTextView::shownImageName(std::size_t location) const {
  auto it = std::lower_bound(pictures_.begin(), pictures_.end(), location,
                             [](const RichTextPicture& p, std::size_t at) { return p.location < at; });
  // With several pictures at one location, lower_bound finds the first given one; a name no image
  // carries gives none.
  if (it == pictures_.end() || it->location != location) return std::nullopt;
  if (!ImageRegistry::shared().contains(it->imageName)) return std::nullopt;
  return it->imageName;
}

std::vector<RichTextView::ShownLink> RichTextView::shownLinks() const {
  std::vector<ShownLink> out;
  const std::size_t end = shownEnd();
  for (const auto& link : links_) {
    // Empty links and those starting at or past shownEnd are skipped, the rest cut at it; a link
    // reports only its first line's rect.
    if (link.range.length == 0 || link.range.location >= end) continue;
    const TextRange shown{link.range.location, std::min(link.range.end(), end) - link.range.location};
    auto rects = layout().rectsOf(shown);
    if (rects.empty()) continue;
    out.push_back({toUtf8(std::u16string_view(text_).substr(shown.location, shown.length)), rects.front()});
  }
  return out;
}

std::optional<std::string> RichTextView::visibleText() const { return readShown(true); }

std::optional<std::string> RichTextView::plainText() const { return readShown(false); }

std::optional<std::string> RichTextView::readShown(bool markLinks) const {
  const std::size_t end = shownEnd();
  // None when no unit is shown, an empty text included.
  if (end == 0) return std::nullopt;
  const std::u16string_view text(text_);
  // [from, to) as read: a shown picture as its image's name.
  auto readable = [&](std::size_t from, std::size_t to) {
    std::string out;
    std::size_t plain = from;
    for (auto it = std::lower_bound(pictures_.begin(), pictures_.end(), from,
                                    [](const RichTextPicture& p, std::size_t at) { return p.location < at; });
         it != pictures_.end() && it->location < to; ++it) {
      auto name = shownImageName(it->location);
      // A picture without an image stays in the text as its own unit.
      if (!name) continue;
      out += toUtf8(text.substr(plain, it->location - plain)) + "[image " + *name + "]";
      // Reading resumes after the picture's single unit.
      plain = it->location + 1;
    }
    return out + toUtf8(text.substr(plain, to - plain));
  };
  std::vector<TextRange> marked;
  for (const auto& link : links_) {
    if (link.range.length == 0 || link.range.location >= end) continue;
    const TextRange r{link.range.location, std::min(link.range.end(), end) - link.range.location};
    // Of overlapping links the earlier in links_ is kept, so no unit is read twice.
    bool overlaps = std::any_of(marked.begin(), marked.end(), [&](const TextRange& m) {
      return r.location < m.end() && m.location < r.end();
    });
    if (!overlaps) marked.push_back(r);
  }
  // Sorting by location lets the pieces append in text order, `at` moving to each link's end.
  std::sort(marked.begin(), marked.end(), [](const TextRange& a, const TextRange& b) { return a.location < b.location; });
  std::string out;
  std::size_t at = 0;
  for (const auto& r : marked) {
    const std::string link = readable(r.location, r.end());
    out += readable(at, r.location) + (markLinks ? "[link " + link + "]" : link);
    at = r.end();
  }
  return out + readable(at, end);
}

void RichTextView::layoutSubviews() { placePictures(); }

void RichTextView::placePictures() {
  // Every earlier picture view is removed first, so each call rebuilds them from the current
  // frames; only pictures with a registered image get a view.
  for (const auto& view : pictureViews_) view->removeFromSuperview();
  pictureViews_.clear();
  for (const auto& picture : pictures_) {
    if (!ImageRegistry::shared().contains(picture.imageName)) continue;
    auto view = std::make_shared<ImageView>(pictureFrame(picture));
    view->setImage(Image::named(picture.imageName));
    addSubview(view);
    pictureViews_.push_back(std::move(view));
  }
}

}  // namespace platform
