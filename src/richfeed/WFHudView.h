#pragma once
// The feed's short-message notice. The feed calls it with "复制成功" after a long press
// and with a tapped link's text; it shows nothing, in this edition by design.

#include <memory>
#include <string>

#include "views/View.h"

class WFHudView {
 public:
  static void showMsg(const std::string& msg, const std::shared_ptr<platform::View>& view);
};
