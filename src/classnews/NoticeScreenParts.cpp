#include "classnews/NoticeScreenParts.h"

#include <utility>

#include "app/AppDelegate.h"
#include "classnews/DieoryViewController.h"
#include "classnews/TeaDieryViewController.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "ui/Palette.h"

namespace {
// The status and navigation bar above the screen's view.
constexpr double kBarsAbove = 64;
}  // namespace

void addComposeItem(platform::ViewController& screen, std::function<void()> action) {
  auto item = platform::BarButtonItem::withImage("xiugai", std::move(action));
  item->setStyle(platform::BarButtonItemStyle::plain);
  item->setTintColor(platform::Color::white());
  screen.navigationItem().setRightBarButtonItem(item);
}

void pushNoticeComposer(platform::ViewController& opener, std::function<void()> reload) {
  auto delegate = AppDelegate::shared();
  const bool teacher = delegate && delegate->userInfo && delegate->userInfo->isTeacher();
  std::shared_ptr<NoticeComposer> composer;
  if (teacher) {
    composer = std::make_shared<TeaDieryViewController>();
  } else {
    composer = std::make_shared<DieoryViewController>();
  }
  composer->reload = std::move(reload);
  if (auto nav = opener.navigationController()) nav->pushViewController(composer, true);
}

TwoPages addTwoPages(platform::ViewController& screen, const std::vector<std::string>& titles,
                     const std::string& testId, const std::shared_ptr<platform::TableViewDataSource>& source,
                     const std::shared_ptr<platform::TableViewDelegate>& delegate) {
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  TwoPages pages;
  pages.header = std::make_shared<ThreeBtn_zq>(platform::Rect{0, 0, W, H - kBarsAbove}, titles);
  pages.header->scr->setBackgroundColor(kPaleGrey);
  pages.header->setTestId(testId);
  screen.view()->addSubview(pages.header);
  const double height = pages.header->scr->frame().height();
  for (int page = 0; page < 2; ++page) {
    auto table = std::make_shared<platform::TableView>(platform::Rect{W * page, 0, W, height},
                                                       platform::TableViewStyle::plain);
    table->setTag(page);
    table->setDataSource(source);
    table->setDelegate(delegate);
    table->setTableFooterView(std::make_shared<platform::View>());
    pages.header->scr->addSubview(table);
    (page == 0 ? pages.left : pages.right) = table;
  }
  return pages;
}
