// What the console's look after each task of the run loop costs: the messages alone
// (the HUD, the alert, the action sheet) against a reading of the whole screen, on a
// chat list's worth of rows.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "controllers/Application.h"
#include "controllers/ProgressHUD.h"
#include "controllers/Window.h"
#include "core/RunLoop.h"
#include "reader/ScreenReader.h"
#include "support/SideBySide.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

namespace {

constexpr int kRows = 12;

// A key window with a screenful of rows (a name, a message and a time each) and a toast.
struct ChatScreen {
  ChatScreen() {
    platform::RunLoop::main().reset(std::make_shared<platform::VirtualClock>());
    platform::Application::shared().reset();
    window = std::make_shared<platform::Window>();
    window->setFrame({0, 0, 375, 667});
    for (int i = 0; i < kRows; ++i) {
      auto row = std::make_shared<platform::TableViewCell>();
      row->setFrame({0, 55.0 * i, 375, 55});
      const std::string texts[] = {"家长" + std::to_string(i), "老师您好,明天的活动需要带什么?", "10:2" + std::to_string(i % 10)};
      for (int j = 0; j < 3; ++j) {
        auto label = std::make_shared<platform::Label>(platform::Rect{10.0 + 120 * j, 5, 110, 45});
        label->setText(texts[j]);
        row->contentView()->addSubview(label);
      }
      window->addSubview(row);
    }
    auto hud = std::make_shared<platform::ProgressHUD>();
    hud->setMode(platform::HUDMode::text);
    hud->setLabelText("发送成功");
    window->addSubview(hud);
    hud->show(false);
    window->makeKeyAndVisible();
  }
  ~ChatScreen() { platform::Application::shared().reset(); }
  std::shared_ptr<platform::Window> window;
};

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  ChatScreen screen;
  std::size_t read = 0;
  bench::print("messages alone / whole screen",
               bench::compare({"messages alone", [&] { read += platform::reader::readMessages().elements.size(); }},
                              {"whole screen", [&] { read += platform::reader::readScreen().elements.size(); }}));
  if (read == 0) std::printf("nothing read\n");
  std::printf("%s\n", bench::machineLoad().c_str());
}
