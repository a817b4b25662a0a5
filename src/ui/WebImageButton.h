#pragma once
// A button whose backdrop is a web picture: the address goes through the image loader
// and the placeholder shows until the picture arrives, and for good when it cannot be
// loaded. The backdrop lies under the button's title and image and takes no touches.

#include <memory>
#include <optional>
#include <string>

#include "views/Button.h"
#include "views/ImageView.h"

class WebImageButton : public platform::Button {
 public:
  explicit WebImageButton(platform::Rect frame = {});

  void loadBackground(const std::string& url, std::optional<platform::Image> placeholder);
  const std::shared_ptr<platform::ImageView>& backdrop() const { return backdrop_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ImageView> backdrop_;
};
