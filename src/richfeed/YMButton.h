#pragma once
// A button that carries the index path of the feed row it sits in.

#include "views/Button.h"
#include "views/IndexPath.h"

class YMButton : public platform::Button {
 public:
  YMButton() : platform::Button(platform::ButtonType::custom) {}

  platform::IndexPath appendIndexPath{0, 0};
};
