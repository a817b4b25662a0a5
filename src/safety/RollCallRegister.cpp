/*
 * Builds the two-page register and keeps each page's rows, table and load separate, keyed by page
 * index 0 or 1. viewDidLoad takes the date panel's current day, then builds the UI, where the
 * subclass's creatPageTop prepares each page's top. It then loads both pages, and sureData repeats
 * those loads for a confirmed day. Each table carries its page as its tag, and the data-source
 * methods use that tag to choose the rows and the cell identifier.
 */
#include "safety/RollCallRegister.h"

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "safety/TeaParserTableViewCell.h"
#include "ui/BarItems.h"
#include "ui/Palette.h"

namespace {

constexpr double kDotSide = 10;
// Indexed by page, so each page's table reuses cells under its own identifier.
constexpr const char* kCellIdentifiers[] = {"cell", "cell1"};

}  // namespace

void RollCallRegister::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  view()->setBackgroundColor(platform::Color::white());
  app = AppDelegate::shared();
  setTitle("老师点到");
  // Emptied before creatUI so that labelTimeArray ends up with exactly the two strip labels,
  // arrival first.
  classArray.clear();
  classArrays.clear();
  labelTimeArray.clear();
  timeView = std::make_unique<DatePanelPopup>(std::static_pointer_cast<TimeTableViewDelegata>(
      sharedThis<RollCallRegister>()));
  // The confirmed day starts as the panel's current day. After that only sureData changes it, so
  // turning the wheel and then cancelling leaves it as it was.
  confirmedDate_ = timeView->timeStr();
  confirmedWeek_ = timeView->timeView->weekStr.value_or("");
  creatUI();
  requestClass(confirmedDate_);
  requestClass1(confirmedDate_);
}

void RollCallRegister::creatUI() {
  addBackItem(*this);
  // The date item holds the screen weakly, so the button does not keep a closed screen alive.
  auto weak = weakThis<RollCallRegister>();
  addDateItem(*this, [weak] {
    if (auto screen = weak.lock()) screen->creatList();
  });

  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  pages = std::make_shared<ThreeBtn_zq>(platform::Rect{0, 0, W, H}, std::vector<std::string>{"入园点到", "离园点到"});
  pages->delegata = std::static_pointer_cast<ThreeBtn_zqDelegata>(sharedThis<RollCallRegister>());
  pages->setTestId(kPagesTestId);
  view()->addSubview(pages);

  auto self = sharedThis<RollCallRegister>();
  for (int page : {kArrivalPage, kDeparturePage}) {
    // Page p lies at x = p × W in the scrolling area; on a 375-wide screen the departure page
    // starts at 375.
    const double x = page * W;
    // Must run before the strip is made, because its return value is the strip's top. The
    // director's version also sets the page's starting class here.
    const double stripTop = creatPageTop(page);
    auto strip = std::make_shared<platform::View>(platform::Rect{x, stripTop, W, kStripHeight});
    auto dot = std::make_shared<platform::View>(platform::Rect{14, 18, kDotSide, kDotSide});
    dot->setBackgroundColor(kBrandOrange);
    dot->setCornerRadius(kDotSide / 2);
    strip->addSubview(dot);
    auto date = std::make_shared<platform::Label>(platform::Rect{35, 0, W - 70, kStripHeight});
    date->setFont(platform::Font::system(15));
    date->setTag(kDateLabelTag + page);
    strip->addSubview(date);
    labelTimeArray.push_back(date);
    auto line = std::make_shared<platform::View>(platform::Rect{0, kStripHeight - 1, W, 1});
    line->setBackgroundColor(kPaleGrey);
    strip->addSubview(line);
    pages->scr->addSubview(strip);

    const double tableTop = stripTop + kStripHeight;
    // The table fills the rest of the pages' area below the strip.
    auto table = std::make_shared<platform::TableView>(
        platform::Rect{x, tableTop, W, pages->scr->frame().height() - tableTop}, platform::TableViewStyle::plain);
    table->setTag(page);
    table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
    table->setTableFooterView(std::make_shared<platform::View>());
    pages->scr->addSubview(table);
    (page == kArrivalPage ? lefttableView : righttableView) = table;
  }
  showDate();
}

void RollCallRegister::showDate() {
  for (const auto& label : labelTimeArray) label->setText(confirmedDate_ + confirmedWeek_);
}

void RollCallRegister::requestClass(const std::string& date) { requestPage(kArrivalPage, date); }

void RollCallRegister::requestClass1(const std::string& date) { requestPage(kDeparturePage, date); }

void RollCallRegister::requestPage(int page, const std::string& date) {
  TRWeb::Params params;
  // Page 0 asks with action_type "1", page 1 with "2".
  params["action_type"] = page == kArrivalPage ? "1" : "2";
  params["check_date"] = date;
  if (auto classId = classOfPage(page)) params["class_id"] = *classId;
  app::request(sharedThis<RollCallRegister>(), kEndpoint, std::move(params))
      .loading("正在查询...")
      .replacing(loads_[static_cast<std::size_t>(page)])
      .rows<TRStduent>([page](RollCallRegister& screen, std::vector<TRStduent> rows) {
        (page == kArrivalPage ? screen.classArray : screen.classArrays) = std::move(rows);
        auto table = (page == kArrivalPage ? screen.lefttableView : screen.righttableView).lock();
        // The table is held weakly; if it is gone, the rows are still kept.
        if (table) table->reloadData();
      });
}

void RollCallRegister::creatList() { timeView->open(*this); }

void RollCallRegister::sureData(const std::string& timeStr) {
  timeView->close();
  confirmedDate_ = timeStr;
  // The weekday is read from the panel after the pick, so the date and the weekday both match the
  // confirmed day.
  confirmedWeek_ = timeView->timeView->weekStr.value_or("");
  showDate();
  requestClass(confirmedDate_);
  requestClass1(confirmedDate_);
}

void RollCallRegister::cancel() { timeView->close(); }

int RollCallRegister::numberOfRowsInSection(platform::TableView& table, int) {
  // Any tag other than 0 counts as the departure page.
  return static_cast<int>((table.tag() == kArrivalPage ? classArray : classArrays).size());
}

std::shared_ptr<platform::TableViewCell> RollCallRegister::cellForRow(platform::TableView& table,
                                                                      platform::IndexPath path) {
  const int page = table.tag() == kArrivalPage ? kArrivalPage : kDeparturePage;
  const char* identifier = kCellIdentifiers[page];
  auto cell = std::dynamic_pointer_cast<TeaParserTableViewCell>(table.dequeueReusableCell(identifier));
  if (!cell) cell = std::make_shared<TeaParserTableViewCell>(identifier, platform::Screen::main().width());
  cell->setSelectionStyle(platform::SelectionStyle::none);
  const auto& rows = page == kArrivalPage ? classArray : classArrays;
  // at() throws for a row beyond the list instead of reading out of range.
  cell->setViewWith(rows.at(static_cast<std::size_t>(path.row)));
  return cell;
}
