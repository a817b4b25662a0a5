/*
 * The face view fills the button; loadFace shows it and starts its image load, showPicture sets
 * the button's own background image and hides it.
 */
#include "account/AvatarButton.h"

#include <utility>

AvatarButton::AvatarButton(platform::Rect frame)
    : platform::Button(platform::ButtonType::custom, frame), faceView_(std::make_shared<platform::ImageView>()) {
  faceView_->setFrame(bounds());
  // Hidden until loadFace is called, so only the button's own background image shows at first.
  faceView_->setHidden(true);
  // Under the title and image, over the background image; it takes no touches.
  insertSubview(faceView_, 0);
}

void AvatarButton::loadFace(const std::string& url, std::optional<platform::Image> placeholder) {
  faceView_->setHidden(false);
  faceView_->setImageURL(url, std::move(placeholder));
}

void AvatarButton::showPicture(platform::Image picture) {
  setBackgroundImage(std::move(picture));
  faceView_->setHidden(true);
}

void AvatarButton::layoutSubviews() {
  platform::Button::layoutSubviews();
  faceView_->setFrame(bounds());
}
