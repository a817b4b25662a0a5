/*
 * Checks the image picker as a presented screen. A delegate screen records each result or cancel
 * and dismisses the picker itself. Bitmaps store their own coordinates in each pixel, so a crop
 * can be located by reading pixel values. The fixture puts that screen in a key window, and each
 * test presents pickers over it and settles the driver so the animations finish. Source
 * availability is global state that the driver resets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controllers/Window.h"
#include "media/ImagePicker.h"
#include "testing/Driver.h"

namespace platform {
namespace {

using testing::Driver;

// A screen that presents pickers and dismisses them as the app's screens do.
class PickingScreen : public ViewController, public ImagePickerDelegate {
 public:
  void imagePickerDidFinishPicking(ImagePicker& picker, const ImagePickerInfo& info) override {
    // Dismissal is animated, so the picker stays visible until the driver settles.
    picked.push_back(info);
    picker.dismissViewController(true);
  }
  void imagePickerDidCancel(ImagePicker& picker) override {
    ++cancels;
    picker.dismissViewController(true);
  }

  std::vector<ImagePickerInfo> picked;
  int cancels = 0;
};

// Each pixel tells where it was: red is x, green is y.
Bitmap gradient(int width, int height) {
  Bitmap image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Coordinates are cast to a byte and wrap above 255; the tests stay well below that.
      image.pixel(x, y)[0] = static_cast<std::uint8_t>(x);
      image.pixel(x, y)[1] = static_cast<std::uint8_t>(y);
    }
  }
  return image;
}

class ImagePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    // Lets the window's own presentation finish before any picker is shown over it.
    driver.settle();
  }

  std::shared_ptr<ImagePicker> present(ImagePickerSource source, bool allowsEditing) {
    auto picker = std::make_shared<ImagePicker>(source);
    picker->setAllowsEditing(allowsEditing);
    picker->setDelegate(screen);
    screen->presentViewController(picker, true);
    driver.settle();
    return picker;
  }

  // No fake server is needed, since nothing here is fetched.
  Driver driver{{.fakeServer = false}};
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::shared_ptr<PickingScreen> screen = std::make_shared<PickingScreen>();
};

TEST_F(ImagePickerTest, SourcesAreAllThereUntilATestTakesTheCameraAwayAndEachDriverBringsItBack) {
  EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePickerSource::camera));
  ImagePicker::setSourceTypeAvailable(ImagePickerSource::camera, false);
  EXPECT_FALSE(ImagePicker::isSourceTypeAvailable(ImagePickerSource::camera));
  EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePickerSource::photoLibrary));
  EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePickerSource::savedPhotosAlbum));

  auto picker = present(ImagePickerSource::camera, true);
  // With the camera marked unavailable, a camera picker can still be presented but cannot finish
  // with a picture.
  EXPECT_THROW(picker->finishPicking(gradient(4, 4)), std::logic_error) << "no camera, nothing to take";
  picker->cancel();
  driver.settle();

  // Ends this driver explicitly so that a second one can start within the test.
  driver.finish();
  // A new driver restores every source, whatever an earlier test switched off.
  Driver next({.fakeServer = false});
  EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImagePickerSource::camera));
}

TEST_F(ImagePickerTest, PickingWithEditingGivesTheOriginalAndTheCentredSquareThenItIsDismissed) {
  auto picker = present(ImagePickerSource::photoLibrary, true);
  EXPECT_EQ(ImagePicker::visiblePicker(), picker);
  EXPECT_TRUE(picker->isOnScreen());
  EXPECT_TRUE(driver.shows("照片"));

  picker->finishPicking(gradient(40, 20));
  ASSERT_EQ(screen->picked.size(), 1u);
  const auto& info = screen->picked[0];
  EXPECT_EQ(info.originalImage.pixels(), gradient(40, 20).pixels());
  ASSERT_TRUE(info.editedImage);
  EXPECT_EQ(info.editedImage->width(), 20);
  EXPECT_EQ(info.editedImage->height(), 20);
  // The 40 × 20 original is cut to its centred 20 × 20 square, offset (40 − 20) / 2 = 10 in x. The
  // crop's first column has red 10, its last column red 29, and its last row green 19.
  EXPECT_EQ(info.editedImage->pixel(0, 0)[0], 10) << "cut from the middle";
  EXPECT_EQ(info.editedImage->pixel(19, 19)[0], 29);
  EXPECT_EQ(info.editedImage->pixel(19, 19)[1], 19);

  driver.settle();
  EXPECT_EQ(ImagePicker::visiblePicker(), nullptr);
  EXPECT_FALSE(picker->isOnScreen());
  EXPECT_TRUE(screen->isOnScreen());
  // After dismissal the picker rejects any further picture.
  EXPECT_THROW(picker->finishPicking(gradient(4, 4)), std::logic_error) << "a dismissed picker takes no picture";
}

TEST_F(ImagePickerTest, TheEditedPictureIsTheOnePassedAndThereIsNoneWithoutEditing) {
  auto picker = present(ImagePickerSource::camera, true);
  picker->finishPicking(gradient(10, 10), gradient(3, 5));
  ASSERT_EQ(screen->picked.size(), 1u);
  // An edited picture that is passed is delivered as it is, without any crop.
  EXPECT_EQ(screen->picked[0].editedImage->pixels(), gradient(3, 5).pixels());
  driver.settle();

  picker = present(ImagePickerSource::savedPhotosAlbum, false);
  // With editing off, passing an edited picture throws, as does an empty original.
  EXPECT_THROW(picker->finishPicking(gradient(10, 10), gradient(3, 5)), std::logic_error);
  EXPECT_THROW(picker->finishPicking(Bitmap()), std::logic_error);
  picker->finishPicking(gradient(10, 10));
  ASSERT_EQ(screen->picked.size(), 2u);
  EXPECT_FALSE(screen->picked[1].editedImage);
}

TEST_F(ImagePickerTest, TappingCancelTellsTheDelegateAndWithoutOneThePickerGoesByItself) {
  present(ImagePickerSource::photoLibrary, true);
  // Tapping the picker's cancel label reaches the delegate, which dismisses the picker.
  driver.tap("取消");
  EXPECT_EQ(screen->cancels, 1);
  EXPECT_EQ(ImagePicker::visiblePicker(), nullptr);
  EXPECT_TRUE(screen->picked.empty());

  // With no delegate and the default source, finishing still dismisses the picker, and nothing is
  // reported anywhere.
  auto orphan = std::make_shared<ImagePicker>();
  screen->presentViewController(orphan, false);
  driver.settle();
  orphan->finishPicking(gradient(2, 2));
  driver.settle();
  EXPECT_EQ(ImagePicker::visiblePicker(), nullptr);
  EXPECT_TRUE(screen->picked.empty());
}

}  // namespace
}  // namespace platform
