#pragma once
// The system's picture picker: a screen presented modally that lets a person take a
// photo with the camera or choose one from the photo library or the saved photos
// album, optionally cropping it in the square editing frame, and then tells its
// delegate the picture (or that the person cancelled). The delegate dismisses it.
//
// Headless, the picker shows only its title and a "取消" button (a tap cancels); the
// picture a person picks comes from the test driver or the console through
// finishPicking(), found with visiblePicker(). Pictures are bitmaps; an app that needs
// their bytes encodes them (graphics/Jpeg.h).
//
// Which sources the device has is process-wide: all of them until a test says
// otherwise (setSourceTypeAvailable), and again after resetSourceTypes().

#include <memory>
#include <optional>
#include <string>

#include "controllers/ViewController.h"
#include "graphics/Bitmap.h"

namespace platform {

enum class ImagePickerSource { photoLibrary, camera, savedPhotosAlbum };

struct ImagePickerInfo {
  Bitmap originalImage;
  // The picture as cropped in the editing frame; only when editing is allowed.
  std::optional<Bitmap> editedImage;
};

class ImagePicker;

class ImagePickerDelegate {
 public:
  virtual ~ImagePickerDelegate() = default;
  // The person chose a picture. Default: the picker is dismissed with animation.
  virtual void imagePickerDidFinishPicking(ImagePicker& picker, const ImagePickerInfo& info);
  // The person cancelled. Default: the picker is dismissed with animation.
  virtual void imagePickerDidCancel(ImagePicker& picker);
};

class ImagePicker : public ViewController {
 public:
  explicit ImagePicker(ImagePickerSource source = ImagePickerSource::photoLibrary);
  std::string className() const override { return "UIImagePickerController"; }

  static bool isSourceTypeAvailable(ImagePickerSource source);
  static void setSourceTypeAvailable(ImagePickerSource source, bool available);
  static void resetSourceTypes();

  // A source the device lacks may be set; such a picker shows nothing to pick.
  ImagePickerSource sourceType() const { return source_; }
  void setSourceType(ImagePickerSource source);
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
  std::shared_ptr<ImagePickerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImagePickerDelegate> d) { delegate_ = std::move(d); }

  // The picker presented in the key window's presentation chain (the topmost one), or
  // none.
  static std::shared_ptr<ImagePicker> visiblePicker();

  // A person picks `original`. With editing allowed the info carries the edited
  // picture too: `edited` when given, else the editing frame's starting crop, the
  // centred square on the shorter side. Throws std::logic_error when the picker is
  // not presented, its source is missing on the device, the picture is empty, or an
  // edited picture is given without editing allowed.
  void finishPicking(Bitmap original, std::optional<Bitmap> edited = std::nullopt);
  // A person taps "取消". Throws std::logic_error when the picker is not presented.
  void cancel();

 protected:
  void loadView() override;

 private:
  ImagePickerSource source_;
  bool allowsEditing_ = false;
  std::weak_ptr<ImagePickerDelegate> delegate_;
};

}  // namespace platform
