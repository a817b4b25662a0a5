#pragma once
// The profile's avatar button. Its backdrop is the web face, loaded through the image
// loader with a placeholder; once a picture is set as its own background image (a
// newly saved avatar) that picture shows instead, until the next web face is asked for.

#include <memory>
#include <optional>
#include <string>

#include "views/Button.h"
#include "views/ImageView.h"

class AvatarButton : public platform::Button {
 public:
  explicit AvatarButton(platform::Rect frame);

  // The backdrop shows `url` through the image loader, `placeholder` until it arrives
  // (and for good when it cannot be loaded or `url` is empty).
  void loadFace(const std::string& url, std::optional<platform::Image> placeholder);
  // `picture` becomes the background image of the normal state and the backdrop goes.
  void showPicture(platform::Image picture);

  void layoutSubviews() override;

  // The web face; hidden while the button's own picture shows.
  const std::shared_ptr<platform::ImageView>& faceView() const { return faceView_; }

 private:
  std::shared_ptr<platform::ImageView> faceView_;
};
