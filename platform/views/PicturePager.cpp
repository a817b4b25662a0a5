/*
 * Builds one aspect-fit image view per address, each a frame-sized page laid side by side, and
 * reads or sets the page on show through the content offset.
 */
#include "views/PicturePager.h"

#include <algorithm>
#include <cmath>

namespace platform {

PicturePager::PicturePager(Rect frame) : ScrollView(frame) {
  setPagingEnabled(true);
  setShowsHorizontalScrollIndicator(false);
}

void PicturePager::setPictures(const std::vector<std::string>& urls, std::optional<Image> placeholder) {
  for (const auto& page : pages_) page->removeFromSuperview();
  pages_.clear();
  urls_ = urls;
  const double width = frame().width();
  const double height = frame().height();
  for (std::size_t i = 0; i < urls_.size(); ++i) {
    // Pages take the frame size at this call, so a frame changed later leaves them at the old
    // size.
    auto page = std::make_shared<ImageView>(Rect{static_cast<double>(i) * width, 0, width, height});
    page->setContentMode(ContentMode::scaleAspectFit);
    addSubview(page);
    pages_.push_back(page);
    page->setImageURL(urls_[i], placeholder);
  }
  setContentSize({width * static_cast<double>(urls_.size()), height});
  setContentOffset({0, 0});
}

int PicturePager::currentPage() const {
  const double width = frame().width();
  if (width <= 0 || pages_.empty()) return 0;
  // Rounded to the nearest page: width 320 and offset 500 give 1.56, so page 2, then clamped to
  // the last page.
  const int page = static_cast<int>(std::lround(contentOffset().x / width));
  return std::clamp(page, 0, numberOfPages() - 1);
}

void PicturePager::showPage(int page) {
  if (pages_.empty()) return;
  setContentOffset({frame().width() * std::clamp(page, 0, numberOfPages() - 1), 0});
}

}  // namespace platform
