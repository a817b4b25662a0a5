/*
 * Keeps which picture sources the device has in a function-local table shared by every picker,
 * gives each source its title, builds the headless screen, and ends a pick. finishPicking() and
 * cancel() both require the picker to be presented and then tell the delegate. With no delegate
 * they fall back to a default delegate whose methods only dismiss the picker with animation.
 */
#include "media/ImagePicker.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "media/PickerScreen.h"

namespace platform {

namespace {

// The device's sources, by ImagePickerSource; touched on the user-interface thread.
std::array<bool, 3>& availableSources() {
  // Indexed by the enum's order: photoLibrary 0, camera 1, savedPhotosAlbum 2.
  static std::array<bool, 3> available = {true, true, true};
  return available;
}

std::size_t indexOf(ImagePickerSource source) { return static_cast<std::size_t>(source); }

// What the phone's picker shows at the top for each source.
std::string titleOf(ImagePickerSource source) {
  switch (source) {
    case ImagePickerSource::photoLibrary:
      return "照片";
    case ImagePickerSource::savedPhotosAlbum:
      return "相机胶卷";
    case ImagePickerSource::camera:
      return "";
  }
  return "";
}

// For a 640 × 480 picture, side is 480, left is 80 and top is 0, so columns 80 to 559 of each row
// are copied.
Bitmap centredSquare(const Bitmap& image) {
  int side = std::min(image.width(), image.height());
  int left = (image.width() - side) / 2;
  int top = (image.height() - side) / 2;
  Bitmap square(side, side, image.format());
  auto rowBytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(image.channels());
  for (int y = 0; y < side; ++y) std::memcpy(square.pixel(0, y), image.pixel(left, top + y), rowBytes);
  return square;
}

}  // namespace

void ImagePickerDelegate::imagePickerDidFinishPicking(ImagePicker& picker, const ImagePickerInfo&) {
  picker.dismissViewController(true);
}

void ImagePickerDelegate::imagePickerDidCancel(ImagePicker& picker) { picker.dismissViewController(true); }

ImagePicker::ImagePicker(ImagePickerSource source) : source_(source) { setTitle(titleOf(source)); }

bool ImagePicker::isSourceTypeAvailable(ImagePickerSource source) { return availableSources()[indexOf(source)]; }

void ImagePicker::setSourceTypeAvailable(ImagePickerSource source, bool available) {
  availableSources()[indexOf(source)] = available;
}

void ImagePicker::resetSourceTypes() { availableSources().fill(true); }

void ImagePicker::setSourceType(ImagePickerSource source) {
  source_ = source;
  setTitle(titleOf(source));
}

std::shared_ptr<ImagePicker> ImagePicker::visiblePicker() { return topmostPresented<ImagePicker>(); }

void ImagePicker::loadView() {
  // The cancel handler holds the picker only weakly, so the screen does not keep the picker alive.
  setView(makePickerScreenView(titleOf(source_), source_ == ImagePickerSource::camera, [weak = weak_from_this()] {
    if (auto self = weak.lock()) std::static_pointer_cast<ImagePicker>(self)->cancel();
  }));
}

void ImagePicker::finishPicking(Bitmap original, std::optional<Bitmap> edited) {
  requirePresented(*this);
  if (!isSourceTypeAvailable(source_)) throw std::logic_error("the device has no such picture source");
  if (original.empty()) throw std::logic_error("an empty picture cannot be picked");
  if (edited && !allowsEditing_) throw std::logic_error("this picker does not allow editing");
  ImagePickerInfo info;
  // This runs before original is moved on the next line, because the starting crop is cut from it.
  if (allowsEditing_) info.editedImage = edited ? std::move(*edited) : centredSquare(original);
  info.originalImage = std::move(original);
  // Holds the picker through the delegate call, during which dismissing it may let go of the other
  // references to it.
  auto keepAlive = shared_from_this();
  // The delegate is held weakly, so one that has gone is treated as none.
  if (auto d = delegate()) {
    d->imagePickerDidFinishPicking(*this, info);
  } else {
    ImagePickerDelegate{}.imagePickerDidFinishPicking(*this, info);
  }
}

void ImagePicker::cancel() {
  requirePresented(*this);
  auto keepAlive = shared_from_this();
  if (auto d = delegate()) {
    d->imagePickerDidCancel(*this);
  } else {
    ImagePickerDelegate{}.imagePickerDidCancel(*this);
  }
}

}  // namespace platform
