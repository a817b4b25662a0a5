/*
 * Hands a pick or a cancel to the delegate, or to a default one when none is set or the set one
 * has gone; the default dismisses the picker. A pick is first checked for presentation, emptiness
 * and the limit, in that order.
 */
#include "media/PhotoLibraryPicker.h"

#include <algorithm>
#include <stdexcept>

#include "controllers/AlertView.h"
#include "media/PickerScreen.h"

namespace platform {

void PhotoLibraryPickerDelegate::photoPickerDidFinishPicking(PhotoLibraryPicker& picker, const PhotoAssets&) {
  picker.dismissViewController(true);
}

void PhotoLibraryPickerDelegate::photoPickerDidCancel(PhotoLibraryPicker& picker) {
  picker.dismissViewController(true);
}

PhotoLibraryPicker::PhotoLibraryPicker(int maxCount) : maxCount_(maxCount) { setTitle("照片"); }

std::string PhotoLibraryPicker::limitMessage(int maxCount) {
  return "最多只能选择" + std::to_string(maxCount) + "张照片";
}

std::shared_ptr<PhotoLibraryPicker> PhotoLibraryPicker::visiblePicker() {
  return topmostPresented<PhotoLibraryPicker>();
}

void PhotoLibraryPicker::loadView() {
  // A weak reference: a tap after the picker has gone does nothing, and the view does not keep its
  // controller alive.
  setView(makePickerScreenView(title(), false, [weak = weak_from_this()] {
    if (auto self = weak.lock()) std::static_pointer_cast<PhotoLibraryPicker>(self)->cancel();
  }));
}

bool PhotoLibraryPicker::finishPicking(PhotoAssets assets) {
  requirePresented(*this);
  if (assets.empty()) throw std::logic_error("no photo is ticked");
  // A negative maxCount counts as 0, so every pick then shows the alert: 3 assets with maxCount -1
  // gives 3 > 0.
  if (assets.size() > static_cast<std::size_t>(std::max(0, maxCount_))) {
    std::make_shared<AlertView>("", limitMessage(maxCount_), std::weak_ptr<AlertViewDelegate>(), "知道了")->show();
    return false;
  }
  // Keeps the picker alive while the delegate runs, since the delegate may dismiss it.
  auto keepAlive = shared_from_this();
  if (auto d = delegate()) {
    d->photoPickerDidFinishPicking(*this, assets);
  } else {
    PhotoLibraryPickerDelegate{}.photoPickerDidFinishPicking(*this, assets);
  }
  return true;
}

void PhotoLibraryPicker::cancel() {
  requirePresented(*this);
  auto keepAlive = shared_from_this();
  if (auto d = delegate()) {
    d->photoPickerDidCancel(*this);
  } else {
    PhotoLibraryPickerDelegate{}.photoPickerDidCancel(*this);
  }
}

}  // namespace platform
