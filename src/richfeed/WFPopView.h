#pragma once
// The feed row's pop menu, with a reply and a like button. A feed host asks it to show
// under a row's reply button; it never comes on screen and reports the reply operation
// at once, so the reply button opens the reply bar directly.

#include <functional>
#include <memory>

#include "views/Button.h"
#include "views/View.h"

class WFPopView : public platform::View {
 public:
  enum Operation { kReply = 0, kLike = 1 };

  // A new menu with a zero frame.
  static std::shared_ptr<WFPopView> initailzerWFOperationView();
  explicit WFPopView(platform::Rect frame);

  // Closes the menu, then reports kReply to the completion when one is set. The view,
  // the rectangle and the like state are not used: the menu is not displayed.
  void showAtView(const std::shared_ptr<platform::View>& view, const platform::Rect& rect, bool isFavour);
  // Collapses the menu towards targetRect and removes it, only while it is shown.
  void dismiss();

  const std::shared_ptr<platform::Button>& replyButton();
  const std::shared_ptr<platform::Button>& likeButton();

  // Receives the chosen operation.
  std::function<void(int operation)> didSelectedOperationCompletion;
  // True while the menu is on screen; nothing in this edition shows it.
  bool shouldShowed = false;
  // Where the menu collapses to.
  platform::Rect targetRect;

 private:
  void operationDidClicked(const platform::Control& button);
  std::shared_ptr<platform::Button> makeButton(int tag, platform::Rect frame);

  std::shared_ptr<platform::Button> replyButton_;
  std::shared_ptr<platform::Button> likeButton_;
};
