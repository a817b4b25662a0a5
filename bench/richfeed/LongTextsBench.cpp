// Long texts through the feed's text roads, each timed alone (they have no floor): a
// post and a reply of "w" × 20,000, a post of "a" × 20,000 and an "@", the sample
// cell's label of "a" × 20,000 (and 80,000) and an "@", and 10,000 Chinese characters
// typed one by one into the reply bar. Goal: each grows linearly with the length, so
// that the 20,000-character texts take milliseconds, not seconds.

#include <cstdio>
#include <memory>
#include <string>

#include "richfeed/LabelText.h"
#include "richfeed/YMReplyInputView.h"
#include "richfeed/YMTextData.h"
#include "controllers/Application.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"
#include "support/SideBySide.h"
#include "testing/Driver.h"

namespace {

constexpr float kScreenWidth = 375;
constexpr double kScreenHeight = 667;

float postAndReplyHeight(const std::string& text) {
  auto post = std::make_shared<WFMessageBody>();
  post->posterContent = text;
  post->posterReplies.push_back({"王芳", "", text});
  YMTextData row;
  row.setMessageBody(post);
  return row.calculateShuoshuoHeightWithWidth(kScreenWidth, true) + row.calculateReplyHeightWithWidth(kScreenWidth);
}

class BarApp : public platform::ApplicationDelegate {
 public:
  bool didFinishLaunching() override {
    window = std::make_shared<platform::Window>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    return true;
  }
  std::shared_ptr<platform::Window> window;
  std::shared_ptr<platform::ViewController> screen = std::make_shared<platform::ViewController>();
};

// Types `count` characters one by one into a reply bar; returns the bar's height.
double typeIntoReplyBar(int count) {
  platform::testing::Driver driver{{{kScreenWidth, kScreenHeight}, false}};
  std::shared_ptr<BarApp> app;
  driver.launch([&] {
    app = std::make_shared<BarApp>();
    return app;
  });
  const auto host = app->screen->view();
  auto bar = YMReplyInputView::initWithFrame({0, kScreenHeight - 44, kScreenWidth, 44}, host);
  host->addSubview(bar);
  for (int i = 0; i < count; ++i) bar->textView->insertText("字");
  const double height = bar->frame().height();
  bar->removeFromSuperview();
  return height;
}

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  double seen = 0;
  for (const int n : {5000, 20000}) {
    const std::string ws(static_cast<std::size_t>(n), 'w');
    bench::print("post and reply of \"w\" x " + std::to_string(n),
                 bench::timeAlone([&] { seen += postAndReplyHeight(ws); }));
    const std::string as = std::string(static_cast<std::size_t>(n), 'a') + "@";
    bench::print("post and reply of \"a\" x " + std::to_string(n) + " and \"@\"",
                 bench::timeAlone([&] { seen += postAndReplyHeight(as); }));
  }
  for (const int n : {20000, 80000}) {
    const std::string as = std::string(static_cast<std::size_t>(n), 'a') + "@";
    bench::print("label of \"a\" x " + std::to_string(n) + " and \"@\"",
                 bench::timeAlone([&] { seen += static_cast<double>(labelTextOf(as).links.size()); }));
  }
  for (const int n : {5000, 10000}) {
    bench::print("typing " + std::to_string(n) + " Chinese characters into the reply bar",
                 bench::timeAlone([&] { seen += typeIntoReplyBar(n); }, 3));
  }
  if (seen == 0) std::printf("nothing measured\n");
  std::printf("%s\n", bench::machineLoad().c_str());
}
