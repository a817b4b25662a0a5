#pragma once
// The messages a person glimpses while a command runs: the HUD's look (a toast, a busy
// spinner), an alert, an action sheet. The console looks after every task of the run
// loop (RunLoop::addObserver), so a toast that comes and goes inside a `wait` is still
// reported; what was on screen when the command began is not news, and what is still
// on screen at its end is printed with the screen.
//
// Each message is one line: "hud: 验证码已发送 [toast]", "alert: 提示 | 网络异常",
// "sheet: 选择照片".

#include <string>
#include <vector>

#include "reader/ScreenReading.h"

namespace platform {

class PassingMessages {
 public:
  // A command begins: what shows now is known already.
  void begin();
  // Reads the screen now.
  void look();
  // Looks once more and returns, in the order they went, the messages that came since
  // begin() and have gone; then begins again.
  std::vector<std::string> takeGone();

  // The message lines of a reading, in the order the screen reads them.
  static std::vector<std::string> messagesOf(const reader::ScreenReading& reading);

 private:
  std::vector<std::string> showing_;
  std::vector<std::string> came_;
  std::vector<std::string> gone_;
};

}  // namespace platform
