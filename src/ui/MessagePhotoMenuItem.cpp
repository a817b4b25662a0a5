/*
 * Builds one photo tile of a strip: a picture view and a small delete button, both sized from the
 * item's frame when setContentImage runs. Pressing the button sends the item and the button's tag
 * to the weak delegate.
 */
#include "ui/MessagePhotoMenuItem.h"

#include "views/ImageView.h"

MessagePhotoMenuItem::MessagePhotoMenuItem(platform::Rect frame) : platform::View(frame) {}

void MessagePhotoMenuItem::setContentImage(std::optional<platform::Image> image) {
  contentImage = std::move(image);
  const double w = frame().width();
  const double h = frame().height();

  // For a 100 by 100 item, the picture is at (0, 5, 90, 80) and the button at (80, 0, 15, 15).
  auto picture = std::make_shared<platform::ImageView>(platform::Rect{0, 5, w - 10, h - 20});
  picture->setBackgroundColor(platform::Color{1, 0.5, 0, 1});
  picture->setImage(contentImage);
  addSubview(picture);

  auto remove = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{w - 20, 0, 15, 15});
  remove->setImage(platform::Image::named(""));
  // The tag is copied from index now, so changing index later does not change what the button
  // reports.
  remove->setTag(index);
  // The action finds the item through the button's superview, so it only reaches an item that is
  // the button's direct parent.
  remove->addTarget(this, "deletePhotoItem:", [](platform::Control& control) {
    if (auto item = std::dynamic_pointer_cast<MessagePhotoMenuItem>(control.superview())) {
      item->deletePhotoItem(static_cast<platform::Button&>(control));
    }
  });
  addSubview(remove);
}

void MessagePhotoMenuItem::deletePhotoItem(platform::Button& button) {
  if (auto owner = delegate.lock()) owner->messagePhotoItemView(*this, button.tag());
}
