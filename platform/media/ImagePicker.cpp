#include "media/ImagePicker.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "views/Button.h"
#include "views/Label.h"

namespace platform {

namespace {

// The device's sources, by ImagePickerSource; touched on the user-interface thread.
std::array<bool, 3>& availableSources() {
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

std::shared_ptr<ImagePicker> ImagePicker::visiblePicker() {
  auto window = Application::shared().keyWindow();
  if (!window) return nullptr;
  std::shared_ptr<ImagePicker> found;
  for (auto vc = window->rootViewController(); vc; vc = vc->presentedViewController()) {
    if (auto picker = std::dynamic_pointer_cast<ImagePicker>(vc)) found = picker;
  }
  return found;
}

void ImagePicker::loadView() {
  Rect screen = Screen::main().bounds();
  auto root = std::make_shared<View>(screen);
  root->setBackgroundColor(source_ == ImagePickerSource::camera ? Color::black() : Color::white());
  auto title = std::make_shared<Label>(Rect{0, Screen::kStatusBarHeight, screen.width(), Screen::kNavigationBarHeight});
  title->setText(titleOf(source_));
  root->addSubview(title);
  auto cancelButton = std::make_shared<Button>(ButtonType::system, Rect{screen.width() - 60, Screen::kStatusBarHeight,
                                                                        60, Screen::kNavigationBarHeight});
  cancelButton->setTitle("取消");
  cancelButton->addTarget(this, "cancel", [weak = weak_from_this()](Control&) {
    if (auto self = weak.lock()) std::static_pointer_cast<ImagePicker>(self)->cancel();
  });
  root->addSubview(cancelButton);
  setView(root);
}

void ImagePicker::requirePresented() const {
  if (!presentingViewController()) throw std::logic_error("the image picker is not on screen");
}

void ImagePicker::finishPicking(Bitmap original, std::optional<Bitmap> edited) {
  requirePresented();
  if (!isSourceTypeAvailable(source_)) throw std::logic_error("the device has no such picture source");
  if (original.empty()) throw std::logic_error("an empty picture cannot be picked");
  if (edited && !allowsEditing_) throw std::logic_error("this picker does not allow editing");
  ImagePickerInfo info;
  if (allowsEditing_) info.editedImage = edited ? std::move(*edited) : centredSquare(original);
  info.originalImage = std::move(original);
  auto keepAlive = shared_from_this();
  if (auto d = delegate()) {
    d->imagePickerDidFinishPicking(*this, info);
  } else {
    ImagePickerDelegate{}.imagePickerDidFinishPicking(*this, info);
  }
}

void ImagePicker::cancel() {
  requirePresented();
  auto keepAlive = shared_from_this();
  if (auto d = delegate()) {
    d->imagePickerDidCancel(*this);
  } else {
    ImagePickerDelegate{}.imagePickerDidCancel(*this);
  }
}

}  // namespace platform
