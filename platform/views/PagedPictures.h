#pragma once
// A view that shows pictures one to a page, side by side in a paging scroll view. A
// person reads it as the pictures' names with the page on show, and swipes its pages.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class ScrollView;

class PagedPictures {
 public:
  virtual ~PagedPictures() = default;
  // One a page, in order: a picture resource's name or an address (read as its last part).
  virtual std::vector<std::string> pictureNames() const = 0;
  // The page on show, from 0.
  virtual int pageOnShow() const = 0;
  // The scroll view whose pages a person swipes.
  virtual std::shared_ptr<ScrollView> pagingView() = 0;
};

}  // namespace platform
