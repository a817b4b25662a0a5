/*
 * Maps index to a title and a relative page path. On load it builds a web view as wide as the view
 * and 64 points shorter than it, and loads the page's full address built by TRWeb.
 */
#include "account/guanyuViewController.h"

#include "account/FormParts.h"
#include "controllers/NavigationController.h"
#include "core/DebugLog.h"
#include "net/TRWeb.h"
#include "ui/BarItems.h"

guanyuViewController::Page guanyuViewController::pageFor(std::int64_t index) {
  // For example, index 0 or 5 falls to the default, "塘鹭号码规则".
  switch (index) {
    case 1:
      return {"关于我们", "page/about.html"};
    case 2:
      return {"塘鹭服务协议", "page/agreement.html"};
    case 3:
      return {"塘鹭隐私政策", "page/policy.html"};
    default:
      return {"塘鹭号码规则", "page/rules.html"};
  }
}

void guanyuViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  // The back item holds the screen weakly, so it does not keep the screen alive.
  std::weak_ptr<guanyuViewController> weak = std::static_pointer_cast<guanyuViewController>(shared_from_this());
  navigationItem().setLeftBarButtonItem(makeBackItem([weak] {
    if (auto self = weak.lock()) self->back();
  }));

  // index is read only here, so it must be set before the view loads; a later change has no
  // effect.
  const Page page = pageFor(index);
  setTitle(page.title);
  const platform::Rect bounds = view()->bounds();
  webView = std::make_shared<platform::WebView>(platform::Rect{0, 0, bounds.width(), bounds.height() - 64});
  // The path from pageFor becomes a full address only through TRWeb.
  const std::string url = TRWeb::share().get(page.path);
  webView->loadRequest(url);
  platform::debugLog("web page request: " + url);
  view()->addSubview(webView);
}

void guanyuViewController::back() {
  if (auto nav = navigationController()) nav->popViewController(true);
}
