/*
 * Registers every shipped emoticon picture, numbered 1 to kEmoticonPictureCount as two zero-padded
 * digits such as "07.png", at the inline picture size.
 */
#include "richfeed/EmoticonPictures.h"

#include <cstdio>

#include "richfeed/FeedText.h"
#include "views/Image.h"

void registerEmoticonPictures() {
  for (int i = 1; i <= kEmoticonPictureCount; ++i) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", i);
    platform::ImageRegistry::shared().registerImage(feedtext::pictureName(digits), feedtext::kPictureMetrics.size);
  }
}
