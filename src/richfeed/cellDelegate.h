#pragma once
// What a feed cell reports to the screen that hosts it. `row` is the row the cell was
// stamped with when it was laid out (the host keeps the stamps current).

#include <memory>
#include <string>
#include <vector>

class YMTextData;

class cellDelegate {
 public:
  virtual ~cellDelegate() = default;
  // The row's record after the cell toggled its post folding (foldOrNot) or its reply
  // list (hasShow); the host stores it and lays the row out again.
  virtual void changeFoldState(const std::shared_ptr<YMTextData>& record, int row) = 0;
  // A picture was tapped: the row's picture names and the tapped picture's tag (the
  // first picture's tag is 9999).
  virtual void showImageViewWithImageViews(const std::vector<std::string>& pictures, int tag) = 0;
  // A tap on a reply line outside its links; `replyIndex` is the reply's position.
  virtual void clickRichText(int row, int replyIndex) = 0;
  // A long press on a reply line outside its links.
  virtual void longClickRichText(int row, int replyIndex) = 0;
};
