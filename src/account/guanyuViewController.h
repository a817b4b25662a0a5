#pragma once
// One of the service's four web pages in a web view, chosen by `index`: 1 "关于我们",
// 2 "塘鹭服务协议", 3 "塘鹭隐私政策", any other value "塘鹭号码规则". Each page is
// loaded anew every time the screen opens; one that cannot be loaded leaves the web
// view empty.

#include <cstdint>
#include <memory>
#include <string>

#include "controllers/ViewController.h"
#include "views/WebView.h"

class guanyuViewController : public platform::ViewController {
 public:
  struct Page {
    const char* title;
    const char* path;  // under the main base URL
  };
  static Page pageFor(std::int64_t index);

  std::string className() const override { return "guanyuViewController"; }

  // Pops with animation.
  void back();

  std::int64_t index = 0;  // set by the opener before the screen loads
  std::shared_ptr<platform::WebView> webView;

 protected:
  void viewDidLoad() override;
};
