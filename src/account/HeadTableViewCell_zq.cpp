/*
 * Builds the avatar row and runs the path from a tap to a picked picture. The button's action
 * shows an action sheet with this cell as its delegate; the chosen index selects the camera or the
 * library, and pickFrom has the delegate, which must also be a view controller, present a picker
 * that allows editing. When picking ends, the delegate receives the edited picture (the original
 * when there is none) with the button, and the picker is dismissed whether a picture was picked or
 * not.
 */
#include "account/HeadTableViewCell_zq.h"

#include <utility>

#include "controllers/Screen.h"
#include "core/DebugLog.h"

namespace {

// The sheet's button indices as clickedButtonAtIndex compares them: 0 is the camera, 1 the
// library; any other index does nothing.
enum SheetButton { kCameraButton, kLibraryButton };

constexpr double kTitleFont = 17;
constexpr double kAvatarSide = 70;

}  // namespace

HeadTableViewCell_zq::HeadTableViewCell_zq(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
  initUI();
}

void HeadTableViewCell_zq::initUI() {
  const double W = platform::Screen::main().width();
  setBackgroundColor(platform::Color::white());

  titleHead = std::make_shared<platform::Label>(platform::Rect{15, 0, 50, 15});
  titleHead->setText("头像");
  titleHead->setFont(platform::Font::system(kTitleFont));
  contentView()->addSubview(titleHead);

  headImageView = std::make_shared<AvatarButton>(platform::Rect{W - 90, 10, kAvatarSide, kAvatarSide});
  headImageView->setBackgroundImage(platform::Image::named("wode-gerenxinxi"));
  // The button lives inside this cell, so the cell outlasts every tap on it.
  headImageView->addTarget(this, "sendPic", [this](platform::Control&) { sendPic(); });
  contentView()->addSubview(headImageView);
}

// The title's top sits 25 points above the row's centre as the table places the row.
void HeadTableViewCell_zq::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  const platform::Rect row = frame();
  const platform::Rect title = titleHead->frame();
  titleHead->setFrame({title.x(), row.y() + row.height() / 2 - 25, title.width(), title.height()});
}

void HeadTableViewCell_zq::sendPic() {
  auto sheet =
      std::make_shared<platform::ActionSheet>("", std::static_pointer_cast<HeadTableViewCell_zq>(shared_from_this()),
                                              "取消", "打开照相机", std::vector<std::string>{"从手机相册获取"});
  sheet->showInView(shared_from_this());
}

void HeadTableViewCell_zq::clickedButtonAtIndex(platform::ActionSheet&, int index) {
  if (index == kCameraButton) {
    // Without a camera the choice is only logged and nothing is presented.
    if (!platform::ImagePicker::isSourceTypeAvailable(platform::ImagePickerSource::camera)) {
      platform::debugLog(kNoCameraLog);
      return;
    }
    pickFrom(platform::ImagePickerSource::camera);
  } else if (index == kLibraryButton) {
    pickFrom(platform::ImagePickerSource::photoLibrary);
  }
}

void HeadTableViewCell_zq::pickFrom(platform::ImagePickerSource source) {
  auto screen = presenter();
  // No picker is made when the delegate is gone or is not a view controller, since nothing could
  // present it.
  if (!screen) return;
  auto picker = std::make_shared<platform::ImagePicker>(source);
  picker->setAllowsEditing(true);
  picker->setDelegate(std::static_pointer_cast<HeadTableViewCell_zq>(shared_from_this()));
  screen->presentViewController(picker, true);
}

void HeadTableViewCell_zq::imagePickerDidFinishPicking(platform::ImagePicker&, const platform::ImagePickerInfo& info) {
  // The delegate gets the picture before the dismissal starts.
  if (auto delegate = delegata.lock()) delegate->sendPic(info.editedImage.value_or(info.originalImage), headImageView);
  if (auto screen = presenter()) screen->dismissViewController(true);
}

void HeadTableViewCell_zq::imagePickerDidCancel(platform::ImagePicker&) {
  if (auto screen = presenter()) screen->dismissViewController(true);
}

std::shared_ptr<platform::ViewController> HeadTableViewCell_zq::presenter() const {
  // The dynamic cast yields null when the delegate is not also a view controller.
  return std::dynamic_pointer_cast<platform::ViewController>(delegata.lock());
}
