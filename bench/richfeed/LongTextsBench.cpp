// Long texts through the feed's text roads, each timed alone (they have no floor): a
// post and a reply of "w" × 20,000, a post of "a" × 20,000 and an "@", the sample
// cell's label of "a" × 20,000 (and 80,000) and an "@", and 5,000 to 20,000 Chinese or
// Latin characters typed one by one into the reply bar, and into the middle of a text
// buffer, against the same typing done by walking the whole text. Goal: each grows linearly with
// the length, so that the 20,000-character texts take milliseconds, not seconds, and a
// keystroke takes the same time however long the text.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "richfeed/LabelText.h"
#include "richfeed/YMReplyInputView.h"
#include "richfeed/YMTextData.h"
#include "controllers/Application.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"
#include "support/SideBySide.h"
#include "testing/Driver.h"
#include "views/TextBuffer.h"
#include "views/TextUnits.h"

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

// Types `count` times `character` one by one into a reply bar; returns the bar's height.
double typeIntoReplyBar(int count, const std::string& character) {
  platform::testing::Driver driver{{{kScreenWidth, kScreenHeight}, false}};
  std::shared_ptr<BarApp> app;
  driver.launch([&] {
    app = std::make_shared<BarApp>();
    return app;
  });
  const auto host = app->screen->view();
  auto bar = YMReplyInputView::initWithFrame({0, kScreenHeight - 44, kScreenWidth, 44}, host);
  host->addSubview(bar);
  for (int i = 0; i < count; ++i) bar->textView->insertText(character);
  const double height = bar->frame().height();
  bar->removeFromSuperview();
  return height;
}

std::string repeated(int count, const std::string& piece) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// Types `count` times `character` one by one into the middle of a text of `count`
// characters, the caret moving on after each; returns the length in UTF-16 units.
std::size_t typeIntoTheMiddle(int count, const std::string& character) {
  platform::TextBuffer buffer(repeated(count, character));
  for (std::size_t caret = buffer.length() / 2, i = 0; i < static_cast<std::size_t>(count); ++i, ++caret) {
    buffer.replace({caret, 0}, character);
  }
  return buffer.length();
}

// The same typing, each keystroke walking the whole text to find its place and count it.
std::size_t typeIntoTheMiddleWalkingTheWholeText(int count, const std::string& character) {
  std::string text = repeated(count, character);
  for (std::size_t caret = platform::utf16Length(text) / 2, i = 0; i < static_cast<std::size_t>(count); ++i, ++caret) {
    text = platform::replaceUtf16Range(text, {caret, 0}, character);
  }
  return platform::utf16Length(text);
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
  const std::vector<int> counts = {5000, 10000, 20000};
  for (const auto& [name, character] : {std::pair{"Chinese", "字"}, std::pair{"Latin", "a"}}) {
    std::vector<double> perKeystroke;
    for (const int n : counts) {
      const bench::Spread seconds = bench::timeAlone([&] { seen += typeIntoReplyBar(n, character); }, 3);
      bench::print("typing " + std::to_string(n) + " " + name + " characters into the reply bar", seconds);
      perKeystroke.push_back(seconds.median / n);
    }
    bench::printGrowth(std::string("reply bar, ") + name + " keystrokes", counts, perKeystroke);
  }
  for (const auto& [name, typing] : {std::pair{"text buffer", &typeIntoTheMiddle},
                                      std::pair{"whole-text walk", &typeIntoTheMiddleWalkingTheWholeText}}) {
    std::vector<double> perKeystroke;
    for (const int n : counts) {
      const bench::Spread seconds =
          bench::timeAlone([&] { seen += static_cast<double>(typing(n, "字") + typing(n, "a")); }, 3);
      perKeystroke.push_back(seconds.median / (2 * n));
    }
    bench::printGrowth(std::string("typing Chinese and Latin into the middle, ") + name, counts, perKeystroke);
  }
  if (seen == 0) std::printf("nothing measured\n");
  std::printf("%s\n", bench::machineLoad().c_str());
}
