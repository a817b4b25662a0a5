#include "classnews/PickedPictures.h"

#include "graphics/Jpeg.h"

std::optional<PickedPicture> pickPicture(std::string name, const platform::Bitmap& picture) {
  auto jpeg = platform::encodeJpeg(picture, kPickedPictureQuality);
  if (!jpeg) return std::nullopt;
  return PickedPicture{std::move(name), std::move(*jpeg), picture.width(), picture.height()};
}

PickedPictures pickAssets(const platform::PhotoAssets& assets, platform::Size screenPoints) {
  PickedPictures pictures;
  pictures.reserve(assets.size());
  for (const auto& asset : assets) {
    if (auto picture = pickPicture(asset->localIdentifier(), asset->fullScreenPicture(screenPoints))) {
      pictures.push_back(std::move(*picture));
    }
  }
  return pictures;
}

std::vector<platform::Bitmap> uploadPictures(const PickedPictures& pictures) {
  std::vector<platform::Bitmap> bitmaps;
  bitmaps.reserve(pictures.size());
  for (const PickedPicture& picture : pictures) {
    bitmaps.push_back(platform::decodeJpeg(picture.jpeg).value_or(platform::Bitmap{}));
  }
  return bitmaps;
}

platform::Image pictureImage(const PickedPicture& picture) {
  return platform::Image{picture.name, {static_cast<double>(picture.width), static_cast<double>(picture.height)}};
}
