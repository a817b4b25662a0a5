#include "classnews/SJAvatarBrowser.h"

#include <algorithm>
#include <cmath>

#include "controllers/Application.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "core/DebugLog.h"
#include "net/TRWeb.h"
#include "views/ImageView.h"

void SJAvatarBrowser::showImage(const std::vector<std::string>& paths, int index) {
  auto window = platform::Application::shared().keyWindow();
  if (!window || paths.empty()) return;
  if (auto open = onKeyWindow()) open->removeFromSuperview();

  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  const int count = static_cast<int>(paths.size());
  const int first = std::clamp(index, 0, count - 1);

  auto viewer = std::make_shared<SJAvatarBrowser>(platform::Rect{0, 0, W, H});
  viewer->setTestId(kTestId);
  viewer->setBackgroundColor(platform::Color::black());
  viewer->setBounces(false);
  viewer->setPagingEnabled(true);
  viewer->setContentSize({W * count, H});
  for (int i = 0; i < count; ++i) {
    auto page = std::make_shared<platform::ImageView>(platform::Rect{i * W, 0, W, H});
    page->setTag(i);
    page->setUserInteractionEnabled(true);
    page->setContentMode(platform::ContentMode::scaleAspectFit);
    page->setImageURL(TRWeb::share().get(paths[static_cast<std::size_t>(i)]), platform::Image::named(kPlaceholder));
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    tap->addTarget(viewer.get(), "hideImage:", &SJAvatarBrowser::hideImage);
    page->addGestureRecognizer(tap);
    viewer->addSubview(page);
  }
  viewer->setContentOffset({W * first, 0});
  viewer->setAlpha(0);
  window->addSubview(viewer);
  platform::View::animate(kFadeSeconds, [&] { viewer->setAlpha(1); });
}

void SJAvatarBrowser::hideImage(platform::GestureRecognizer& tap) {
  auto page = tap.view();
  auto viewer = page ? std::dynamic_pointer_cast<SJAvatarBrowser>(page->superview()) : nullptr;
  if (!viewer) return;
  platform::debugLog("closing the picture viewer at page " + std::to_string(viewer->shownPage()));
  std::weak_ptr<SJAvatarBrowser> weak = viewer;
  platform::View::animate(
      kCloseSeconds, [&] { viewer->setAlpha(0); },
      [weak](bool) {
        // A newer viewer may have taken this one off the window already.
        if (auto closing = weak.lock(); closing && closing->superview()) closing->removeFromSuperview();
      });
}

std::shared_ptr<SJAvatarBrowser> SJAvatarBrowser::onKeyWindow() {
  auto window = platform::Application::shared().keyWindow();
  if (!window) return nullptr;
  for (const auto& view : window->subviews()) {
    if (auto viewer = std::dynamic_pointer_cast<SJAvatarBrowser>(view)) return viewer;
  }
  return nullptr;
}

int SJAvatarBrowser::shownPage() const {
  const double width = bounds().width();
  return width > 0 ? static_cast<int>(std::lround(contentOffset().x / width)) : 0;
}
