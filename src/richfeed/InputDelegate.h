#pragma once
// What the reply bar (YMReplyInputView) reports to the feed screen that opened it.

#include <string>

class InputDelegate {
 public:
  virtual ~InputDelegate() = default;
  // A reply was sent: its text and the bar's replyTag (the row it was opened for).
  virtual void YMReplyInputWithReply(const std::string& reply, int appendTag) = 0;
  // The bar has closed, sent or not: the host removes it from its view and forgets it.
  virtual void destorySelf() = 0;
};
