#pragma once
// The pictures of a feed post full screen: a black viewer over the whole key window,
// one server picture per page, paged sideways, opened on the picture a person tapped
// and closed by a tap on any page. Each picture is the main base URL followed by its
// path, through the image loader, with the light-grey placeholder "touxiang2" until it
// arrives (and for good when it cannot be loaded).
//
// The viewer shows at once, fading in over kFadeSeconds; a tap fades it out over
// kCloseSeconds and then takes it off the window. One viewer at a time: opening one
// takes any other off the window first. An empty picture list opens nothing, and a
// start index outside the list is held within it.

#include <memory>
#include <string>
#include <vector>

#include "views/GestureRecognizer.h"
#include "views/PicturePager.h"

class SJAvatarBrowser : public platform::PicturePager {
 public:
  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kCloseSeconds = 0.5;
  static constexpr const char* kPlaceholder = "touxiang2";
  static constexpr const char* kTestId = "picture-viewer";

  using platform::PicturePager::PicturePager;

  // Opens the viewer on `paths` (relative to the main base URL) at picture `index`.
  static void showImage(const std::vector<std::string>& paths, int index);
  // A page's tap: closes the viewer the tapped page belongs to.
  static void hideImage(platform::GestureRecognizer& tap);
  // The viewer on the key window, when one shows.
  static std::shared_ptr<SJAvatarBrowser> onKeyWindow();
};
