#pragma once
// What both post composers are: "发布信息", a picture row and a text row. Pictures
// come from the camera (the edited picture) or the photo library, at most nine, held
// as JPEG at quality 0.1; a tap on one opens the picture viewer, where it can be
// deleted. "发布" uploads every picture in one request, joins the stored paths into the
// picture list and sends the post; on success the opener's `reload` runs (when set)
// and the composer closes. A failure leaves text and pictures as they were, and the
// next "发布" uploads the pictures again. A post is sent once however often "发布" is
// tapped while it is on its way.
//
// The twins say which endpoint takes the post and with which parameters.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "classnews/HeaderTableViewCell.h"
#include "classnews/PickedPictures.h"
#include "classnews/classSendTableViewCell.h"
#include "controllers/ActionSheet.h"
#include "controllers/ViewController.h"
#include "media/ImagePicker.h"
#include "media/PhotoLibraryPicker.h"
#include "net/TRWeb.h"
#include "views/TableView.h"

class AppDelegate;

class PostComposer : public platform::ViewController,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate,
                     public classChooseImageDelegata,
                     public sendMessageDelegata,
                     public platform::ActionSheetDelegate,
                     public platform::ImagePickerDelegate,
                     public platform::PhotoLibraryPickerDelegate {
 public:
  PostComposer() { setHidesBottomBarWhenPushed(true); }
  static constexpr const char* kTitle = "发布信息";
  static constexpr const char* kUploadEndpoint = "File_upload.do";
  static constexpr const char* kNothingToSend = "请输入发布的内容";

  // Pops with animation.
  void back();
  // "发布" with the text view's text (the placeholder counts as no text).
  void sendMessage(const std::string& text) override;
  // Uploads every picture, then sends the post with their stored paths.
  void sendrequestImage(const std::string& text);
  // Sends the post: `text` and, when there is one, the picture list, both escaped here
  // (the server client escapes the query once more).
  void sendAllpicture_url_list(const std::optional<std::string>& list, const std::string& text);

  void chooseImage() override;
  void deleImage(int index) override;
  void clickedButtonAtIndex(platform::ActionSheet& sheet, int index) override;
  // Opens the photo library picker with room for the pictures not yet picked.
  void btnClick(std::size_t picked);

  void imagePickerDidFinishPicking(platform::ImagePicker& picker, const platform::ImagePickerInfo& info) override;
  void imagePickerDidCancel(platform::ImagePicker& picker) override;
  void photoPickerDidFinishPicking(platform::PhotoLibraryPicker& picker, const platform::PhotoAssets& assets) override;

  int numberOfSectionsInTableView(platform::TableView&) override { return 2; }
  int numberOfRowsInSection(platform::TableView&, int) override { return 1; }
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath path) override;

  // Runs after a successful post when set.
  std::function<void()> reload;
  std::weak_ptr<AppDelegate> app;  // the delegate owns the window that shows this screen
  // The picked pictures in picking order, shared with the picture viewer.
  std::shared_ptr<PickedPictures> images = std::make_shared<PickedPictures>();
  std::weak_ptr<platform::TableView> tab;

 protected:
  // The endpoint that takes the post.
  virtual std::string postEndpoint() const = 0;
  // The post's parameters besides the picture list; `escapedText` is the text escaped.
  virtual TRWeb::Params postParams(const std::string& escapedText) const = 0;
  // How much shorter than the screen the table is.
  virtual double tableHeightLess() const = 0;

  void viewDidLoad() override;

 private:
  void addPictures(PickedPictures pictures);
  void sendFailed(const std::string& toast);
  void posted();

  bool sending_ = false;  // from "发布" until a failure: later taps send nothing
  int cameraPictures_ = 0;
};
