#pragma once
// The profile's avatar row: "头像" and the avatar button. A tap on the button offers
// the camera and the photo library; the picture picked there, as cropped in the
// picker's square frame, goes to the row's delegate with the button, and the delegate
// (a screen) presents and dismisses the picker.

#include <memory>
#include <string>

#include "account/AvatarButton.h"
#include "controllers/ActionSheet.h"
#include "graphics/Bitmap.h"
#include "media/ImagePicker.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class HeadTableViewCellDelegata {
 public:
  virtual ~HeadTableViewCellDelegata() = default;
  // A new avatar was picked for `button`.
  virtual void sendPic(const platform::Bitmap& picture, const std::shared_ptr<AvatarButton>& button) = 0;
};

class HeadTableViewCell_zq : public platform::TableViewCell,
                             public platform::ActionSheetDelegate,
                             public platform::ImagePickerDelegate {
 public:
  static constexpr const char* kNoCameraLog = "这设备没相机";

  HeadTableViewCell_zq(platform::TableViewCellStyle style, std::string reuseIdentifier);

  std::string className() const override { return "HeadTableViewCell_zq"; }
  void layoutSubviews() override;

  void initUI();
  // The button's action: the sheet of picture sources.
  void sendPic();

  void clickedButtonAtIndex(platform::ActionSheet& sheet, int index) override;
  void imagePickerDidFinishPicking(platform::ImagePicker& picker, const platform::ImagePickerInfo& info) override;
  void imagePickerDidCancel(platform::ImagePicker& picker) override;

  std::shared_ptr<AvatarButton> headImageView;
  std::shared_ptr<platform::Label> titleHead;
  // Must be a view controller: it presents the picker.
  std::weak_ptr<HeadTableViewCellDelegata> delegata;

 private:
  std::shared_ptr<platform::ViewController> presenter() const;
  void pickFrom(platform::ImagePickerSource source);
};
