/*
 * Carries out a person's picker actions: handing the topmost photo picker in the key window's
 * presentation chain made-up photos, and turning a wheel found in a screen reading. Each public
 * action takes the key window first and refuses while an alert is open, and every failure goes
 * through fail with a reason. turnWheel and turnDateWheel share touchableWheels, which reads the
 * screen, gathers the wheel elements in search order and keeps those whose middle point hit-tests
 * inside the wheel.
 */
#include "reader/Pickers.h"

#include <cmath>
#include <stdexcept>

#include "controllers/DatePicker.h"
#include "controllers/PickerView.h"
#include "controllers/Window.h"
#include "media/ImagePicker.h"
#include "media/MadeUpPhoto.h"
#include "media/PhotoLibraryPicker.h"
#include "reader/Locator.h"
#include "reader/Person.h"
#include "reader/ScreenReader.h"

namespace platform::reader {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The topmost photo picker of either kind in the window's presentation chain.
std::shared_ptr<ViewController> openPhotoPicker(const Window& window) {
  // Keeps walking to the end of the presentation chain, so the last match, the topmost picker,
  // wins.
  std::shared_ptr<ViewController> found;
  for (auto vc = window.rootViewController(); vc; vc = vc->presentedViewController()) {
    if (std::dynamic_pointer_cast<ImagePicker>(vc) || std::dynamic_pointer_cast<PhotoLibraryPicker>(vc)) found = vc;
  }
  return found;
}

void pickInLibrary(PhotoLibraryPicker& picker, int width, int height, int count) {
  PhotoAssets assets;
  // Asset numbers run from 1 to count, so count 3 gives assets 1, 2 and 3, all of width by height.
  for (int n = 1; n <= count; ++n) assets.push_back(madeUpPhotoAsset(width, height, n));
  // A false result means the picker refused this many; the failure names its maxCount and quotes
  // its limit message.
  if (!picker.finishPicking(std::move(assets))) {
    fail("the photo picker takes at most " + std::to_string(picker.maxCount()) + " photos, not " +
         std::to_string(count) + "; it says " + quoted(PhotoLibraryPicker::limitMessage(picker.maxCount())));
  }
}

void collectWheels(const Element& e, std::vector<const Element*>& out) {
  if (e.kind == ElementKind::wheel) out.push_back(&e);
  // Depth first, so a wheel comes before the wheels inside it.
  for (const auto& child : e.children) collectWheels(child, out);
}

bool isUncovered(Window& window, const Element& wheel) {
  // The wheel's centre: x 10 and width 200 give 110. The wheel counts as uncovered only if the
  // view hit there is the wheel's view or lies inside it.
  Point middle{wheel.rect.x() + wheel.rect.width() / 2, wheel.rect.y() + wheel.rect.height() / 2};
  auto hit = window.hitTest(middle);
  return hit && hit->isDescendantOf(*wheel.view);
}

bool turnToRow(PickerView& wheel, const std::string& text) {
  for (int c = 0; c < wheel.numberOfComponents(); ++c) {
    for (int r = 0; r < wheel.numberOfRowsInComponent(c); ++r) {
      // Components, then rows, in order: the first matching title decides, and a refused pick
      // returns false without trying later matches.
      if (wheel.titleForRow(r, c) == text) return wheel.pick(r, c);
    }
  }
  return false;
}

// The open wheels a person can touch now; fails when there is none.
std::vector<std::shared_ptr<View>> touchableWheels() {
  auto window = keyWindow();
  requireNoAlert();
  auto reading = readScreen();
  auto wheels = openWheels(reading);
  if (wheels.empty()) fail("no picker wheel is open to turn");
  std::vector<std::shared_ptr<View>> touchable;
  for (const Element* wheel : wheels) {
    if (isUncovered(*window, *wheel)) touchable.push_back(wheel->view);
  }
  if (touchable.empty()) fail("something covers the open picker wheel");
  return touchable;
}

}  // namespace

void pickPhotos(Size size, int count) {
  auto window = keyWindow();
  requireNoAlert();
  auto picker = openPhotoPicker(*window);
  if (!picker) fail("no photo picker is open to pick a photo in");
  if (count < 1) fail("a pick takes one photo or more");
  // Sizes are rounded to whole pixels before the check, so a width of 0.4 gives 0 and fails, while
  // 0.6 gives 1.
  const int width = static_cast<int>(std::lround(size.width));
  const int height = static_cast<int>(std::lround(size.height));
  if (width < 1 || height < 1) fail("a photo needs at least 1x1 pixels");
  if (auto library = std::dynamic_pointer_cast<PhotoLibraryPicker>(picker)) {
    pickInLibrary(*library, width, height, count);
    return;
  }
  if (count > 1) fail("the photo picker takes one photo, not " + std::to_string(count));
  try {
    // openPhotoPicker returns only these two picker kinds, and the library kind has already
    // returned above, so this cast holds an ImagePicker.
    std::static_pointer_cast<ImagePicker>(picker)->finishPicking(madeUpPhoto(width, height));
  } catch (const std::logic_error& e) {
    fail(std::string("the photo picker refused the photo: ") + e.what());
  }
}

std::vector<const Element*> openWheels(const ScreenReading& reading) {
  std::vector<const Element*> wheels;
  for (const Element* e : inSearchOrder(reading)) collectWheels(*e, wheels);
  return wheels;
}

void turnWheel(const std::string& text) {
  std::string dateForms;  // of the first date wheel open
  for (const auto& view : touchableWheels()) {
    if (auto* list = dynamic_cast<PickerView*>(view.get()); list && turnToRow(*list, text)) return;
    if (auto* date = dynamic_cast<DatePicker*>(view.get())) {
      // Only the first date wheel's forms are kept, to name them in the failure.
      if (dateForms.empty()) dateForms = date->textForms();
      if (date->pickText(text)) return;
    }
  }
  fail("no open picker wheel has a row reading " + quoted(text) +
       (dateForms.empty() ? "" : " (the date wheel takes " + dateForms + ")"));
}

void turnDateWheel(Millis date) {
  for (const auto& view : touchableWheels()) {
    if (auto* wheel = dynamic_cast<DatePicker*>(view.get())) return wheel->pick(date);
  }
  fail("no date wheel is open to turn");
}

}  // namespace platform::reader
