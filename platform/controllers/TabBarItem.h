#pragma once
// A tab's item on the tab bar: title, image, selected image and badge. Each screen has
// one; the tab bar shows those of its tab bar controller's screens.

#include <optional>
#include <string>

namespace platform {

struct TabBarItem {
  std::string title;
  std::optional<std::string> imageName;
  std::optional<std::string> selectedImageName;
  // None shows no badge at all; a text (such as "3") shows it.
  std::optional<std::string> badgeValue;
  int tag = 0;
};

}  // namespace platform
