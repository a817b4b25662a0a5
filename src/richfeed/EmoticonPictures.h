#pragma once
// The emoticon pictures the app ships, as named images: "01.png" to "60.png", each
// 15 by 15 points. A code naming any other number shows an empty gap.

#include <string>

inline constexpr int kEmoticonPictureCount = 60;

// Registers them in the image registry (once per process start or test).
void registerEmoticonPictures();
