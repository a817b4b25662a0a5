#pragma once
// What a feed's rich-text view reports to its owner (the feed cells).

#include <string>

class WFCoretextDelegate {
 public:
  virtual ~WFCoretextDelegate() = default;
  // A tap: the tapped link's text, or "" for a tap outside every link; the view's
  // replyIndex (-1 for a post's text, the reply's position for a reply line).
  virtual void clickWFCoretext(const std::string& text, int replyIndex) = 0;
  // A long press outside every link: the text as written (with its emoticon codes)
  // when replyIndex is -1, else "".
  virtual void longClickWFCoretext(const std::string& text, int replyIndex) = 0;
};
