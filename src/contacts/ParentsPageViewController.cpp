/*
 * Builds a parents page in viewDidLoad: a white title with the student's name, a grey strip, and
 * the table below them, followed by one request for that student's parents. Reply rows are
 * appended to contactInformation, the table reloads, and didLoadParents lets a subclass act. The
 * row count and parentAt read the same vector. The Look given at construction sets the title, row
 * height, bounce and back swipe.
 */
#include "contacts/ParentsPageViewController.h"

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "net/TRWeb.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"
#include "ui/ScreenTable.h"

namespace {
constexpr double kTitleHeight = 44;
constexpr double kStripHeight = 10;
}  // namespace

ParentsPageViewController::ParentsPageViewController(Look look) : look_(std::move(look)) {
  setHidesBottomBarWhenPushed(true);
}

void ParentsPageViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  app = AppDelegate::shared();
  // The list is emptied before the request, so the rows appended by the reply are its only
  // content.
  contactInformation.clear();
  setTitle(look_.title);
  CreateUI();
  if (look_.enablesBackSwipe) {
    if (auto nav = navigationController()) nav->interactivePopGestureRecognizer()->setEnabled(true);
  }
  // student must be set before the view loads, because both the title and this request read it.
  requestParsent();
}

void ParentsPageViewController::CreateUI() {
  addBackItem(*this);
  const double W = platform::Screen::main().width();

  titleLabel = std::make_shared<platform::Label>(platform::Rect{0, 0, W, kTitleHeight});
  // Three leading spaces inset the name from the label's left edge.
  titleLabel->setText("   " + student.student_name.value_or(""));
  titleLabel->setFont(platform::Font::system(18));
  titleLabel->setTextColor(kBrandOrange);
  titleLabel->setBackgroundColor(platform::Color::white());
  view()->addSubview(titleLabel);

  auto strip = std::make_shared<platform::View>(platform::Rect{0, kTitleHeight, W, kStripHeight});
  strip->setBackgroundColor(kPaleGrey);
  view()->addSubview(strip);

  // The table starts under the title and the strip: 44 + 10 = 54 points from the top.
  const double top = kTitleHeight + kStripHeight;
  tableView = addScreenTable(*this, screenTableFrame(top));
  tableView->setBounces(look_.bounces);
  tableView->setTableFooterView(std::make_shared<platform::View>());
}

void ParentsPageViewController::requestParsent() {
  // The callback takes the page as an argument instead of capturing it. It appends, reloads and
  // then calls didLoadParents, in that order, so a subclass sees the filled list.
  app::request(sharedThis<ParentsPageViewController>(), "Face_parentAddrBook.do",
               {{"student_id", student.student_id.value_or("")}})
      .loading("正在加载...")
      .rows<TRAddressDetails>([](ParentsPageViewController& page, std::vector<TRAddressDetails> rows) {
        page.contactInformation.insert(page.contactInformation.end(), rows.begin(), rows.end());
        page.tableView->reloadData();
        page.didLoadParents();
      });
}

int ParentsPageViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(contactInformation.size());
}

std::optional<double> ParentsPageViewController::heightForRow(platform::TableView&, platform::IndexPath) {
  return look_.rowHeight;
}

std::string ParentsPageViewController::portraitURL(const TRAddressDetails& parent) {
  return TRWeb::share().get(parent.parent_face.value_or(""));
}

const TRAddressDetails& ParentsPageViewController::parentAt(platform::IndexPath path) const {
  // at() throws for a row outside the list instead of reading past its end.
  return contactInformation.at(static_cast<std::size_t>(path.row));
}
