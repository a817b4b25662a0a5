/*
 * Opens and closes the full-screen picture viewer on the key window. showImage first takes off any
 * viewer that onKeyWindow finds, then builds a new one the size of the screen. It passes each path
 * through TRWeb, gives every page a tap that calls hideImage, and fades the viewer in from
 * transparent. hideImage reaches the viewer through the tapped page's superview, fades it out, and
 * takes it off the window once the fade ends.
 */
#include "classnews/SJAvatarBrowser.h"

#include "controllers/Application.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "core/DebugLog.h"
#include "net/TRWeb.h"
#include "views/ImageView.h"

void SJAvatarBrowser::showImage(const std::vector<std::string>& paths, int index) {
  auto window = platform::Application::shared().keyWindow();
  // With no key window or no paths this returns before anything else, so a viewer already showing
  // stays open.
  if (!window || paths.empty()) return;
  // Only one viewer is kept on the window: the old one is taken off before the new one is built.
  if (auto open = onKeyWindow()) open->removeFromSuperview();

  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();

  auto viewer = std::make_shared<SJAvatarBrowser>(platform::Rect{0, 0, W, H});
  viewer->setTestId(kTestId);
  viewer->setBackgroundColor(platform::Color::black());
  viewer->setBounces(false);
  std::vector<std::string> urls;
  // The URLs keep the order of `paths`, so `index` counts in the same order.
  for (const auto& path : paths) urls.push_back(TRWeb::share().get(path));
  viewer->setPictures(urls, platform::Image::named(kPlaceholder));
  const auto& pages = viewer->pageViews();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const auto& page = pages[i];
    // The tag is the page's position in the list.
    page->setTag(static_cast<int>(i));
    page->setUserInteractionEnabled(true);
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    tap->addTarget(viewer.get(), "hideImage:", &SJAvatarBrowser::hideImage);
    page->addGestureRecognizer(tap);
  }
  viewer->showPage(index);
  // The alpha is set to 0 before the viewer joins the window, so the fade to 1 over kFadeSeconds
  // starts from invisible.
  viewer->setAlpha(0);
  window->addSubview(viewer);
  platform::View::animate(kFadeSeconds, [&] { viewer->setAlpha(1); });
}

void SJAvatarBrowser::hideImage(platform::GestureRecognizer& tap) {
  auto page = tap.view();
  // The viewer must be the tapped page's direct superview; if it is not an SJAvatarBrowser, the
  // tap does nothing.
  auto viewer = page ? std::dynamic_pointer_cast<SJAvatarBrowser>(page->superview()) : nullptr;
  if (!viewer) return;
  platform::debugLog("closing the picture viewer at page " + std::to_string(viewer->currentPage()));
  // The completion holds only a weak reference, so a viewer that is gone by then is skipped.
  std::weak_ptr<SJAvatarBrowser> weak = viewer;
  platform::View::animate(
      kCloseSeconds, [&] { viewer->setAlpha(0); },
      [weak](bool) {
        // A newer viewer may have taken this one off the window already.
        if (auto closing = weak.lock(); closing && closing->superview()) closing->removeFromSuperview();
      });
}

// Only the key window's direct subviews are searched, and the first SJAvatarBrowser among them is
// returned.
std::shared_ptr<SJAvatarBrowser> SJAvatarBrowser::onKeyWindow() {
  auto window = platform::Application::shared().keyWindow();
  if (!window) return nullptr;
  for (const auto& view : window->subviews()) {
    if (auto viewer = std::dynamic_pointer_cast<SJAvatarBrowser>(view)) return viewer;
  }
  return nullptr;
}
