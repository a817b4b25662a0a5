// The photo library picker, driven as a person picks several photos for a post, and the
// assets it hands back turned into pictures on the background queue.
#include "media/PhotoLibraryPicker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "controllers/Window.h"
#include "core/RunLoop.h"
#include "core/TaskQueues.h"
#include "media/ImagePicker.h"
#include "reader/ActionError.h"
#include "testing/Driver.h"
#include "views/Button.h"
#include "views/Label.h"

namespace platform {
namespace {

using testing::Driver;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The most photos one post can hold. Each time the picker opens it is given only the room left, 9
// minus the photos already taken, so the limit it enforces shrinks as photos are added.
constexpr int kMostPhotos = 9;

// A post composer: "添加照片" opens the library picker with the room that is left.
class ComposerScreen : public ViewController, public PhotoLibraryPickerDelegate {
 public:
  // Appends the assets to those taken on earlier visits and rewrites the count label, which is the
  // text the driver reads back. For example, 7 and then 2 give "已选9张". It then dismisses the
  // picker itself, so the composer is on screen again.
  void photoPickerDidFinishPicking(PhotoLibraryPicker& picker, const PhotoAssets& assets) override {
    photos.insert(photos.end(), assets.begin(), assets.end());
    count_->setText("已选" + std::to_string(photos.size()) + "张");
    picker.dismissViewController(false);
  }
  // Counted, so a test can tell a cancel apart from a pick that handed back nothing.
  void photoPickerDidCancel(PhotoLibraryPicker& picker) override {
    ++cancels;
    picker.dismissViewController(false);
  }

  PhotoAssets photos;
  int cancels = 0;

 protected:
  // Builds the count label and the "添加照片" button. Each tap makes a new picker sized to the room
  // left: after 7 photos it is made with 9 − 7 = 2, and after 9 with 0.
  void viewDidLoad() override {
    count_ = std::make_shared<Label>(Rect{20, 80, 200, 20});
    count_->setText("已选0张");
    view()->addSubview(count_);
    auto add = std::make_shared<Button>(ButtonType::system, Rect{20, 120, 200, 44});
    add->setTitle("添加照片");
    add->addTarget(this, "addPhotos", [this](Control&) {
      auto picker = std::make_shared<PhotoLibraryPicker>(kMostPhotos - static_cast<int>(photos.size()));
      // The cast from shared_from_this needs the composer to be held by a shared_ptr, which the
      // fixture does.
      picker->setDelegate(std::static_pointer_cast<ComposerScreen>(shared_from_this()));
      presentViewController(picker, false);
    });
    view()->addSubview(add);
  }

 private:
  std::shared_ptr<Label> count_;
};

class PhotoLibraryPickerTest : public ::testing::Test {
 protected:
  // Settling after the window is shown lets the composer load its view, so its label and button
  // exist before the first tap.
  void SetUp() override {
    window->setRootViewController(composer);
    window->makeKeyAndVisible();
    driver.settle();
  }
  // The picker's refusal, as the driver reports it.
  std::string refusalOf(int count) {
    // Tries to pick count photos of 64×48 and returns the driver's reason for refusing. "(taken)"
    // means the pick went through.
    try {
      driver.pickPhotos(count, {64, 48});
    } catch (const reader::ActionError& e) {
      return e.reason();
    }
    return "(taken)";
  }

  Driver driver{{.fakeServer = false}};
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<ComposerScreen> composer = std::make_shared<ComposerScreen>();
};

// Runs a full post: 10 are refused at room 9, then 7 are taken; 3 are refused at room 2, then 2
// are taken; 1 is refused at room 0, then the picker is cancelled.
TEST_F(PhotoLibraryPickerTest, NinePhotosAtMostThenTheLimitMessageAndNothingHandedBack) {
  driver.tap("添加照片");
  EXPECT_EQ(driver.texts(), (std::vector<std::string>{"照片", "取消"}));
  EXPECT_EQ(refusalOf(10), "the photo picker takes at most 9 photos, not 10; it says \"最多只能选择9张照片\"");
  ASSERT_TRUE(driver.alert());
  EXPECT_EQ(driver.alert()->message, "最多只能选择9张照片");
  EXPECT_EQ(driver.alert()->buttons, (std::vector<std::string>{"知道了"}));
  // A refused pick hands the composer nothing; the alert shows the limit instead.
  EXPECT_TRUE(composer->photos.empty());
  driver.pressAlertButton("知道了");
  // Once the alert is dismissed, the same open picker still takes a pick within its room.
  driver.pickPhotos(7, {64, 48});
  EXPECT_EQ(driver.texts(), (std::vector<std::string>{"已选7张", "添加照片"})) << "the picker is gone";

  driver.tap("添加照片");
  EXPECT_THAT(refusalOf(3), HasSubstr("\"最多只能选择2张照片\""));
  driver.pressAlertButton("知道了");
  driver.pickPhotos(2, {64, 48});
  EXPECT_TRUE(driver.shows("已选9张"));
  ASSERT_EQ(composer->photos.size(), 9u);

  driver.tap("添加照片");
  EXPECT_THAT(refusalOf(1), HasSubstr("\"最多只能选择0张照片\"")) << "a full post has no room";
  driver.pressAlertButton("知道了");
  driver.tap("取消");
  EXPECT_EQ(composer->cancels, 1);
  // After the cancel no picker is left visible, because the cancel delegate dismissed it.
  EXPECT_FALSE(PhotoLibraryPicker::visiblePicker());
}

TEST_F(PhotoLibraryPickerTest, AssetsTurnIntoTheirPicturesOnTheBackgroundQueue) {
  driver.tap("添加照片");
  driver.pickPhotos(3, {64, 48});
  ASSERT_EQ(composer->photos.size(), 3u);

  std::map<std::string, Bitmap> pictures;
  std::set<std::thread::id> threads;
  for (const auto& asset : composer->photos) {
    EXPECT_EQ(asset->pixelWidth(), 64);
    EXPECT_EQ(asset->pixelHeight(), 48);
    // Each asset is turned into a picture on the background queue. The result and that queue's
    // thread id are posted back to the main run loop, so the two containers are only ever touched
    // on the test's own thread.
    BackgroundQueue::shared().async([asset, &pictures, &threads] {
      auto picture = asset->picture();
      auto thread = std::this_thread::get_id();
      RunLoop::main().post([asset, picture = std::move(picture), thread, &pictures, &threads]() mutable {
        pictures.emplace(asset->localIdentifier(), std::move(picture));
        threads.insert(thread);
      });
    });
  }
  // runUntil pumps the main loop, which is what runs the posted blocks; until then the map stays
  // empty.
  ASSERT_TRUE(driver.runUntil([&] { return pictures.size() == 3; }));
  EXPECT_FALSE(threads.count(std::this_thread::get_id())) << "made off the user-interface thread";
  std::set<int> blues;
  for (const auto& [id, picture] : pictures) {
    EXPECT_EQ(picture.width(), 64) << id;
    EXPECT_EQ(picture.height(), 48) << id;
    // The blue value of each picture's first pixel is collected; three distinct values show that
    // the three assets are different photos.
    blues.insert(picture.pixel(0, 0)[2]);
  }
  EXPECT_EQ(blues.size(), 3u) << "three different photos";
}

TEST_F(PhotoLibraryPickerTest, TheSinglePhotoPickerTakesOnePhotoAndNoPickerNone) {
  // With no picker open, the driver refuses the pick rather than doing nothing.
  EXPECT_EQ(refusalOf(1), "no photo picker is open to pick a photo in");
  auto single = std::make_shared<ImagePicker>(ImagePickerSource::photoLibrary);
  composer->presentViewController(single, false);
  driver.settle();
  // The single-photo picker refuses any count other than one.
  EXPECT_EQ(refusalOf(2), "the photo picker takes one photo, not 2");
  EXPECT_EQ(ImagePicker::visiblePicker(), single);
  // With no count, the driver picks one photo. No delegate was set, so it is the picker's default
  // behaviour that dismisses it.
  driver.pickPhotos();
  EXPECT_FALSE(ImagePicker::visiblePicker()) << "taken, and dismissed by the default delegate";
}

}  // namespace
}  // namespace platform
