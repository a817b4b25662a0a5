/*
 * Implements the rich-text view. The constructor fixes the style and picture metrics and wires one
 * tap recogniser and one long-press recogniser, each finding the view again through the
 * recogniser's view. setOldString stores both strings, takes emoticon names and pictures from the
 * written text, and hands the display string, link entries and pictures to the base view. Touches
 * go through manageGesture, which prefers a link under the point and otherwise covers the whole
 * view when canClickAll is set. Highlights and timed covers are removed on the main run loop after
 * 300 ms, and the view is held only weakly while it waits.
 */
#include "richfeed/WFTextView.h"

#include "richfeed/FeedText.h"
#include "richfeed/WFHudView.h"
#include "core/RunLoop.h"
#include "core/Utf16.h"

namespace {

constexpr platform::Millis kHighlightMillis = 300;
const platform::Color kDefaultLinkColor{0, 0, 1, 1};

}  // namespace

WFTextView::WFTextView(platform::Rect frame) : platform::RichTextView(frame) {
  setUserInteractionEnabled(true);
  setStyle(feedtext::kStyle);
  setPictureMetrics(feedtext::kPictureMetrics);
  auto tap = std::make_shared<platform::TapGestureRecognizer>();
  tap->addTarget(this, "tapMyself:", [](platform::GestureRecognizer& r) {
    if (auto self = std::dynamic_pointer_cast<WFTextView>(r.view())) self->tapMyself(r);
  });
  addGestureRecognizer(tap);
  auto press = std::make_shared<platform::LongPressGestureRecognizer>();
  press->addTarget(this, "longPressMyself:", [](platform::GestureRecognizer& r) {
    if (auto self = std::dynamic_pointer_cast<WFTextView>(r.view())) self->longPressMyself(r);
  });
  addGestureRecognizer(press);
}

void WFTextView::setOldString(const std::string& oldString, const std::string& newString) {
  oldString_ = oldString;
  newString_ = newString;
  const auto emoticons = feedtext::emoticonsOf(platform::toUtf16(oldString_));
  emotionNames = emoticons.names;
  // The default is stored back into textColor, so later calls keep blue unless the owner sets
  // another colour.
  if (!textColor) textColor = kDefaultLinkColor;
  setLinkColor(*textColor);
  setContent(platform::toUtf16(newString_), attributedData, feedtext::picturesOf(emoticons));
  // limitCharIndex is recomputed only while isDraw is set; with it false, the value from the last
  // draw stays.
  if (isDraw) draw();
}

std::size_t WFTextView::getTextLines() const { return layout().lineCount(); }

double WFTextView::getTextHeight() const { return layout().height(isFold ? feedtext::kFoldedLines : 0); }

void WFTextView::layoutSubviews() {
  platform::RichTextView::layoutSubviews();
  if (isDraw) draw();
}

void WFTextView::draw() {
  const auto& lines = layout();
  // With six lines this is the index after line four; with three lines it is 0, which
  // highlightLink's fold check never matches, because 0 is never greater than a link's location.
  limitCharIndex = lines.lineCount() >= feedtext::kFoldedLines ? lines.indexAfterLines(feedtext::kFoldedLines) : 0;
}

void WFTextView::tapMyself(platform::GestureRecognizer& recognizer) {
  manageGesture(recognizer.location(), Gesture::tap);
}

void WFTextView::longPressMyself(platform::GestureRecognizer& recognizer) {
  if (recognizer.state() == platform::GestureState::began) {
    manageGesture(recognizer.location(), Gesture::longPress);
  } else if (recognizer.state() == platform::GestureState::ended ||
             recognizer.state() == platform::GestureState::cancelled) {
    removeLongClickArea();
  }
}

void WFTextView::manageGesture(platform::Point p, Gesture kind) {
  // An empty text skips the link lookup and goes straight to the whole-view action.
  if (!text().empty()) {
    if (auto link = linkAt(p)) {
      highlightLink(*link);
      // Every highlight still listed is scheduled, earlier ones included; one already removed by
      // an earlier timer no longer locks and is skipped.
      std::vector<std::weak_ptr<platform::View>> highlights(selectionViews_.begin(), selectionViews_.end());
      removeLater(std::move(highlights));
      return;
    }
  }
  // With canClickAll false, a touch away from every link does nothing.
  if (!canClickAll) return;
  if (kind == Gesture::tap) {
    clickAllContext();
  } else {
    longClickAllContext();
  }
}

void WFTextView::highlightLink(std::size_t index) {
  const LinkEntry& link = links()[index];
  platform::TextRange shown = link.range;
  // Example: a link at 40 with length 10 covers 40–49; with limitCharIndex 45 the highlight
  // becomes 40–44. A limit at or before the start, or at or past the end (50), leaves the range
  // whole.
  if (isFold && limitCharIndex > shown.location && limitCharIndex < shown.end()) {
    shown.length = limitCharIndex - shown.location;
  }
  for (const auto& rect : layout().rectsOf(shown, 2)) {
    auto highlight = std::make_shared<platform::View>(rect);
    highlight->setBackgroundColor(platform::Color{0, 0, 0, 0.25});
    highlight->setCornerRadius(4);
    addSubview(highlight);
    selectionViews_.push_back(std::move(highlight));
  }
  // The report follows the highlight and carries the link entry's own text, whatever part of it is
  // shown.
  if (auto owner = delegate.lock()) owner->clickWFCoretext(link.text, replyIndex);
}

void WFTextView::addCover() {
  auto cover = std::make_shared<platform::View>(bounds());
  cover->setTag(kCoverTag);
  cover->setBackgroundColor(platform::Color{0, 0, 0, 0.4});
  addSubview(cover);
}

void WFTextView::clickAllContext() {
  addCover();
  // The report comes right after the cover is added. Each scheduled removal finds and removes one
  // view tagged kCoverTag.
  if (auto owner = delegate.lock()) owner->clickWFCoretext("", replyIndex);
  std::weak_ptr<platform::View> weakSelf = weak_from_this();
  platform::RunLoop::main().schedule(kHighlightMillis, [weakSelf] {
    auto self = weakSelf.lock();
    if (!self) return;
    if (auto cover = self->viewWithTag(kCoverTag)) cover->removeFromSuperview();
  });
}

void WFTextView::longClickAllContext() {
  addCover();
  if (auto owner = delegate.lock()) owner->longClickWFCoretext(replyIndex == -1 ? oldString_ : "", replyIndex);
}

void WFTextView::removeLongClickArea() {
  // This also runs when the press began on a link or did nothing; then no cover exists, and only
  // the message is handed over.
  if (auto cover = viewWithTag(kCoverTag)) cover->removeFromSuperview();
  WFHudView::showMsg("复制成功", nullptr);
}

void WFTextView::removeLater(std::vector<std::weak_ptr<platform::View>> views) {
  std::weak_ptr<platform::View> weakSelf = weak_from_this();
  platform::RunLoop::main().schedule(kHighlightMillis, [weakSelf, views = std::move(views)] {
    // The weak pointer came from this WFTextView, so the cast restores its own type.
    auto self = std::static_pointer_cast<WFTextView>(weakSelf.lock());
    if (!self) return;
    for (const auto& weak : views) {
      auto view = weak.lock();
      if (!view) continue;
      view->removeFromSuperview();
      std::erase(self->selectionViews_, view);
    }
  });
}
