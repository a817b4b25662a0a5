#pragma once
// The hook through which image views load web pictures. An image view given a URL
// records it, shows the placeholder and hands itself to the installed loader; with
// no loader installed nothing more happens, so the placeholder stays.

#include <memory>
#include <string>

namespace platform {

class ImageView;

class ImageLoading {
 public:
  virtual ~ImageLoading() = default;

  // Starts fetching `url` for `view`, which already shows its placeholder. A loader
  // sets the picture on the run loop, and only while view->imageURL() still equals
  // `url` (the view may have been given another address meanwhile).
  virtual void loadImage(const std::weak_ptr<ImageView>& view, const std::string& url) = 0;

  // The process's loader; none until the app or a test installs one.
  static std::shared_ptr<ImageLoading> installed();
  static void install(std::shared_ptr<ImageLoading> loader);
};

}  // namespace platform
