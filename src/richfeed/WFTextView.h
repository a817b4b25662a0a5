#pragma once
// The feed's rich-text view: a text with emoticon pictures and coloured links, 25
// points a line (FeedText.h), that a folded owner cuts after four lines by its height.
//
// The owner sets attributedData (the link entries), isFold, isDraw, textColor (the
// links' colour, blue unless set), replyIndex and delegate, then gives the text as
// written and its display string with setOldString. The two must describe the same
// text: the pictures are found in the written one and set on the display string; a
// picture or link that falls outside the display string is dropped or cut.
//
// Touches:
// - a tap or long press on a link (its range, both ends included, holds the touch's
//   caret) highlights the link's visible part (black at 25 %, corner radius 4; a folded
//   text's link stops at the end of the fourth line) and reports a tap on the link with
//   its text: a long press on a link acts as a tap. The highlight goes 0.3 s later.
// - a tap elsewhere (or on an empty text) covers the view (tag 10102, black at 40 %) and
//   reports a tap with ""; the cover goes 0.3 s later.
// - a long press elsewhere covers the view until the press ends and reports a long
//   press; its end then hands "复制成功" to WFHudView.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "richfeed/LinkEntry.h"
#include "richfeed/WFCoretextDelegate.h"
#include "views/GestureRecognizer.h"
#include "views/RichTextView.h"

class WFTextView : public platform::RichTextView {
 public:
  static constexpr int kCoverTag = 10102;

  explicit WFTextView(platform::Rect frame = {});

  void setOldString(const std::string& oldString, const std::string& newString);
  const std::string& oldString() const { return oldString_; }
  const std::string& newString() const { return newString_; }

  // The number of lines at the view's width; 0 for an empty text.
  std::size_t getTextLines() const;
  // 25 points a line, at most four lines when folded; 0 for an empty text.
  double getTextHeight() const;

  // The touches' handling, for the recognisers (public so a cell's test reads them).
  void tapMyself(platform::GestureRecognizer& recognizer);
  void longPressMyself(platform::GestureRecognizer& recognizer);

  std::vector<LinkEntry> attributedData;
  std::vector<std::string> emotionNames;  // the digits of each code of the written text
  bool isDraw = false;
  bool isFold = true;
  int replyIndex = -1;
  bool canClickAll = true;
  std::optional<platform::Color> textColor;
  // The first display-string index after the fourth line, set when the view draws (0
  // until then, and while the text has fewer than four lines).
  std::size_t limitCharIndex = 0;
  std::weak_ptr<WFCoretextDelegate> delegate;

  void layoutSubviews() override;

 private:
  enum class Gesture { tap, longPress };
  void draw();
  void manageGesture(platform::Point p, Gesture kind);
  void highlightLink(std::size_t index);
  void clickAllContext();
  void longClickAllContext();
  void removeLongClickArea();
  void addCover();
  void removeLater(std::vector<std::weak_ptr<platform::View>> views);

  std::string oldString_;
  std::string newString_;
  std::vector<std::shared_ptr<platform::View>> selectionViews_;
};
