/*
 * Keeps an image view at subview index 0, under the button's own content, and sizes it to the
 * bounds at construction and on every layout. The URL and the placeholder go straight to that
 * view.
 */
#include "ui/WebImageButton.h"

#include <utility>

WebImageButton::WebImageButton(platform::Rect frame)
    : platform::Button(platform::ButtonType::custom, frame), backdrop_(std::make_shared<platform::ImageView>()) {
  backdrop_->setFrame(bounds());
  backdrop_->setUserInteractionEnabled(false);
  insertSubview(backdrop_, 0);
}

void WebImageButton::loadBackground(const std::string& url, std::optional<platform::Image> placeholder) {
  backdrop_->setImageURL(url, std::move(placeholder));
}

void WebImageButton::layoutSubviews() {
  platform::Button::layoutSubviews();
  backdrop_->setFrame(bounds());
}
