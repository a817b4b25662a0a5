#pragma once
// The photo library picker: a screen presented modally where a person ticks up to
// maxCount photos of the library and presses "完成"; its delegate then gets the ticked
// photos as assets (PhotoAsset.h), in the order ticked, which turn into pictures on
// request. The delegate dismisses it. The app passes the room it has left, such as
// nine photos less those a post already holds.
//
// Headless, the picker shows only its title, "照片", and "取消" (a tap cancels); the
// photos a person picks come from the test driver or the console through
// finishPicking(), found with visiblePicker().
//
// The limit: on the phone the photo after the last that fits cannot be ticked, and the
// picker says why. Here finishPicking with more than maxCount photos hands back none,
// shows the alert with the message limitMessage(maxCount), "最多只能选择N张照片", and
// the one button "知道了", and leaves the picker open for the person to pick again.

#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "media/PhotoAsset.h"

namespace platform {

class PhotoLibraryPicker;

using PhotoAssets = std::vector<std::shared_ptr<const PhotoAsset>>;

class PhotoLibraryPickerDelegate {
 public:
  virtual ~PhotoLibraryPickerDelegate() = default;
  // The person picked `assets`. Default: the picker is dismissed with animation.
  virtual void photoPickerDidFinishPicking(PhotoLibraryPicker& picker, const PhotoAssets& assets);
  // The person cancelled. Default: the picker is dismissed with animation.
  virtual void photoPickerDidCancel(PhotoLibraryPicker& picker);
};

class PhotoLibraryPicker : public ViewController {
 public:
  explicit PhotoLibraryPicker(int maxCount);
  std::string className() const override { return "PhotoLibraryPicker"; }

  static std::string limitMessage(int maxCount);

  int maxCount() const { return maxCount_; }
  void setMaxCount(int n) { maxCount_ = n; }
  std::shared_ptr<PhotoLibraryPickerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PhotoLibraryPickerDelegate> d) { delegate_ = std::move(d); }

  // The library picker presented in the key window's presentation chain (the topmost
  // one), or none.
  static std::shared_ptr<PhotoLibraryPicker> visiblePicker();

  // A person ticks `assets` and presses "完成". True when the delegate got them; false
  // when there were more than maxCount (the limit alert shows). Throws
  // std::logic_error when the picker is not presented or `assets` is empty ("完成"
  // cannot be pressed with nothing ticked).
  bool finishPicking(PhotoAssets assets);
  // A person taps "取消". Throws std::logic_error when the picker is not presented.
  void cancel();

 protected:
  void loadView() override;

 private:
  int maxCount_;
  std::weak_ptr<PhotoLibraryPickerDelegate> delegate_;
};

}  // namespace platform
