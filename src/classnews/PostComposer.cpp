/*
 * Runs a post composer's screen: a two-section table whose first row shows the picked pictures and
 * whose second row takes the text, the pickers that fill the shared images list, and the two-step
 * send. Camera pictures are compressed on this thread once the picker has closed. Library photos
 * are compressed by pickAssets on the background queue. Both go through addPictures, which stops
 * at nine and reloads the table. sendMessage guards with sending_, then either posts the text
 * alone or uploads the pictures first and passes the reply's paths to sendAllpicture_url_list;
 * sendFailed clears the guard, and posted hands control back to the opener.
 */
#include "classnews/PostComposer.h"

#include <algorithm>
#include <utility>

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "classnews/PiccollectionController.h"
#include "classnews/PictureList.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "core/PercentEscape.h"
#include "core/InBackground.h"
#include "ui/BarItems.h"

namespace {

enum SheetButton { kCameraButton, kLibraryButton };

constexpr const char* kPictureCellIdentifier = "cell";
constexpr const char* kTextCellIdentifier = "cell1";
constexpr double kTextRowHeight = 180;

}  // namespace

void PostComposer::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  view()->setBackgroundColor(platform::Color::white());
  setTitle(kTitle);
  // The back item's closure holds the screen weakly, so it keeps nothing alive and does nothing
  // once the screen is gone.
  std::weak_ptr<PostComposer> weak = sharedThis<PostComposer>();
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto screen = weak.lock()) screen->back();
  }));

  const platform::Screen& screen = platform::Screen::main();
  auto table = std::make_shared<platform::TableView>(
      platform::Rect{0, 0, screen.width(), screen.height() - tableHeightLess()}, platform::TableViewStyle::plain);
  table->setSeparatorStyle(platform::SeparatorStyle::none);
  table->setTag(1);
  // The composer is both data source and delegate, so cellForRow and heightForRow below answer the
  // table.
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(sharedThis<PostComposer>()));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(sharedThis<PostComposer>()));
  view()->addSubview(table);
  // The table is kept weakly, so reloads after picking or deleting reach it only while it still
  // exists.
  tab = table;
}

void PostComposer::back() {
  if (auto nav = navigationController()) nav->popViewController(true);
}

std::shared_ptr<platform::TableViewCell> PostComposer::cellForRow(platform::TableView& table,
                                                                  platform::IndexPath path) {
  if (path.section == 0) {
    auto cell = std::dynamic_pointer_cast<classSendTableViewCell>(table.dequeueReusableCell(kPictureCellIdentifier));
    // The delegate is set only when a new cell is made. creatImage runs on every pass, so a reused
    // cell shows the current list.
    if (!cell) {
      cell = std::make_shared<classSendTableViewCell>(platform::TableViewCellStyle::standard, kPictureCellIdentifier);
      cell->delegata = std::static_pointer_cast<classChooseImageDelegata>(sharedThis<PostComposer>());
    }
    cell->setSelectionStyle(platform::SelectionStyle::none);
    cell->creatImage(*images);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<HeaderTableViewCell>(table.dequeueReusableCell(kTextCellIdentifier));
  if (!cell) cell = HeaderTableViewCell::make(kTextCellIdentifier);
  // Unlike the picture cell, the text cell gets its delegate on every pass, whether it is new or
  // reused.
  cell->delegata = std::static_pointer_cast<sendMessageDelegata>(sharedThis<PostComposer>());
  cell->setSelectionStyle(platform::SelectionStyle::none);
  return cell;
}

std::optional<double> PostComposer::heightForRow(platform::TableView&, platform::IndexPath path) {
  // The picture row's height follows the count, so the reloadData after each change resizes it;
  // the text row stays at 180.
  return path.section == 0 ? classSendTableViewCell::getHeight(images->size()) : kTextRowHeight;
}

// ---- Picking.

void PostComposer::chooseImage() {
  auto sheet = std::make_shared<platform::ActionSheet>(
      "", std::static_pointer_cast<platform::ActionSheetDelegate>(sharedThis<PostComposer>()), "取消", "打开照相机",
      std::vector<std::string>{"从手机相册获取"});
  sheet->setTag(1);
  sheet->showInView(view());
}

void PostComposer::clickedButtonAtIndex(platform::ActionSheet&, int index) {
  // Index 0 opens the camera and 1 the library; any other index does nothing.
  if (index == kCameraButton) {
    // A device without a camera opens nothing and says nothing.
    if (!platform::ImagePicker::isSourceTypeAvailable(platform::ImagePickerSource::camera)) return;
    auto picker = std::make_shared<platform::ImagePicker>(platform::ImagePickerSource::camera);
    picker->setAllowsEditing(true);
    picker->setDelegate(std::static_pointer_cast<platform::ImagePickerDelegate>(sharedThis<PostComposer>()));
    presentViewController(picker, true);
  } else if (index == kLibraryButton) {
    btnClick(images->size());
  }
}

void PostComposer::btnClick(std::size_t picked) {
  // room is what nine leaves: 3 picked gives 6. min keeps the subtraction from wrapping when
  // picked is above nine, giving 0 instead.
  const std::size_t room = kMostPicturesInAPost - std::min(picked, kMostPicturesInAPost);
  auto picker = std::make_shared<platform::PhotoLibraryPicker>(static_cast<int>(room));
  picker->setDelegate(std::static_pointer_cast<platform::PhotoLibraryPickerDelegate>(sharedThis<PostComposer>()));
  presentViewController(picker, true);
}

void PostComposer::imagePickerDidFinishPicking(platform::ImagePicker&, const platform::ImagePickerInfo& info) {
  // The edited picture is taken when there is one, else the original.
  const platform::Bitmap picture = info.editedImage.value_or(info.originalImage);
  std::weak_ptr<PostComposer> weak = sharedThis<PostComposer>();
  // Compressing waits until the picker has closed, and it is skipped if the screen is gone by
  // then. Each camera picture takes the next number, so the first is named "camera-1".
  dismissViewController(true, [weak, picture] {
    auto screen = weak.lock();
    if (!screen) return;
    auto held = pickPicture("camera-" + std::to_string(++screen->cameraPictures_), picture);
    if (held) screen->addPictures({std::move(*held)});
  });
}

void PostComposer::imagePickerDidCancel(platform::ImagePicker&) { dismissViewController(true); }

// The photos turn into held pictures on the background queue, one at a time; only the
// result comes back to this thread.
void PostComposer::photoPickerDidFinishPicking(platform::PhotoLibraryPicker&, const platform::PhotoAssets& assets) {
  dismissViewController(true);
  app::loadingOn(*this, "正在加载...");
  const platform::Size screen = platform::Screen::main().bounds().size;
  // The screen size is read here, before the work moves off this thread. The completion holds the
  // composer strongly, so the pictures are still added if it is popped meanwhile.
  platform::runInBackground([assets, screen] { return pickAssets(assets, screen); },
                            [composer = sharedThis<PostComposer>()](PickedPictures pictures) {
                              app::hideHud();
                              composer->addPictures(std::move(pictures));
                            });
}

void PostComposer::addPictures(PickedPictures pictures) {
  for (auto& picture : pictures) {
    // Pictures past nine are dropped: with 7 held and 4 arriving, only the first 2 are added.
    if (images->size() >= kMostPicturesInAPost) break;
    images->push_back(std::move(picture));
  }
  if (auto table = tab.lock()) table->reloadData();
}

void PostComposer::deleImage(int index) {
  auto viewer = std::make_shared<PiccollectionController>();
  // The viewer gets the same shared list, not a copy. Its picblock hands back the list to keep,
  // which replaces images, and the table reloads so the picture row resizes.
  viewer->picArr = images;
  viewer->number = index;
  std::weak_ptr<PostComposer> weak = sharedThis<PostComposer>();
  viewer->picblock = [weak](std::shared_ptr<PickedPictures> pictures) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->images = std::move(pictures);
    if (auto table = screen->tab.lock()) table->reloadData();
  };
  viewer->setHidesBottomBarWhenPushed(true);
  if (auto nav = navigationController()) nav->pushViewController(viewer, true);
}

// ---- Sending.

void PostComposer::sendMessage(const std::string& typed) {
  // A tap while a send is on its way stops here; only sendFailed clears the flag.
  if (sending_) return;
  const bool placeholder = typed == HeaderTableViewCell::kPlaceholder;
  // Pictures alone are enough to send. In that case the placeholder goes out as empty text.
  if (images->empty() && (typed.empty() || placeholder)) {
    app::toastOn(*this, kNothingToSend);
    return;
  }
  const std::string text = placeholder ? "" : typed;
  sending_ = true;
  app::loadingOn(*this, "正在发布信息...");
  if (images->empty()) {
    // With no pictures the upload is skipped, and the post goes without a picture_url_list
    // parameter.
    sendAllpicture_url_list(std::nullopt, text);
  } else {
    sendrequestImage(text);
  }
}

void PostComposer::sendrequestImage(const std::string& text) {
  app::request(sharedThis<PostComposer>(), kUploadEndpoint)
      .pictures(uploadPictures(*images))
      .onFailure([](PostComposer& screen, const std::string& message) { screen.sendFailed(app::refusalText(message)); })
      .onTransportError([](PostComposer& screen) { screen.sendFailed(app::kConnectionTimeout); })
      .reply([text](PostComposer& screen, const platform::Json& root, const std::string&) {
        // When no reply row names a picture the list is "", and it is still sent as the parameter,
        // because the optional holds a value.
        screen.sendAllpicture_url_list(pictureListOfUpload(root), text);
      });
}

void PostComposer::sendAllpicture_url_list(const std::optional<std::string>& list, const std::string& text) {
  TRWeb::Params params = postParams(platform::escapeForURL(text));
  if (list) params["picture_url_list"] = platform::escapeForURL(*list);
  app::request(sharedThis<PostComposer>(), postEndpoint(), std::move(params))
      .onFailure([](PostComposer& screen, const std::string& message) { screen.sendFailed(app::refusalText(message)); })
      .onTransportError([](PostComposer& screen) { screen.sendFailed(app::kConnectionTimeout); })
      .done([](PostComposer& screen, const std::string&) { screen.posted(); });
}

void PostComposer::sendFailed(const std::string& toast) {
  // Clearing the flag lets the next "发布" start over, which uploads the pictures anew.
  sending_ = false;
  app::toastOn(*this, toast);
}

void PostComposer::posted() {
  app::hideHud();
  // reload stays empty unless the opener set it; a feed's send sets it to refresh the list from
  // page 1.
  if (reload) reload();
  popIfOnTop(*this);
}
