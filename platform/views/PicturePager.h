#pragma once
// Web pictures one to a page, paged sideways: a paging scroll view whose pages are as
// large as itself, each an image view that fits its picture inside the page with its
// aspect kept and shows the placeholder until the image loader (ImageLoading.h) has
// the picture, or for good when it cannot be had. A person reads it as its pictures'
// names and the page on show.
//
// The page on show is the one nearest the content offset; showPage holds the page
// asked within the pictures, so a page outside them shows the nearest one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/Image.h"
#include "views/ImageView.h"
#include "views/PagedPictures.h"
#include "views/ScrollView.h"

namespace platform {

class PicturePager : public ScrollView, public PagedPictures {
 public:
  explicit PicturePager(Rect frame = {});

  // One page per address, in order, replacing the pages before; the content becomes
  // that many pages wide and shows the first.
  void setPictures(const std::vector<std::string>& urls, std::optional<Image> placeholder);
  const std::vector<std::string>& imageURLs() const { return urls_; }
  const std::vector<std::shared_ptr<ImageView>>& pageViews() const { return pages_; }
  int numberOfPages() const { return static_cast<int>(pages_.size()); }

  // The page on show, from 0 (0 without pictures).
  int currentPage() const;
  // Shows `page`, held within the pictures.
  void showPage(int page);

  std::vector<std::string> pictureNames() const override { return urls_; }
  int pageOnShow() const override { return currentPage(); }
  std::shared_ptr<ScrollView> pagingView() override {
    return std::static_pointer_cast<ScrollView>(shared_from_this());
  }

 private:
  std::vector<std::string> urls_;
  std::vector<std::shared_ptr<ImageView>> pages_;
};

}  // namespace platform
