/*
 * Runs the pick-up record screen. viewDidLoad builds the header and two stacked tables, then asks
 * for the day's log. The log's reply fills `baby` and `saveArray`, and creatData writes the
 * header; for a state other than "1" or "2" it also asks for the leave list, whose reply replaces
 * `saveArray` and swaps the visible table. Both tables read the one `saveArray` and are told apart
 * by tag, so the row count and the kind of cell follow whichever list arrived last.
 */
#include "safety/SaveViewController.h"

#include "app/AppDelegate.h"
#include "app/ScreenRequest.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/TabBarController.h"
#include "safety/SaveCells.h"
#include "ui/BarItems.h"

namespace {

// The log table gets this tag and the leave table gets kLogTable + 1. cellForRow and heightForRow
// branch on it.
constexpr int kLogTable = 0;
// Subtracted from the screen height so the tables end at the bottom of the view. The view starts
// below the bars because the top edge is left out of the extended layout.
constexpr double kBarsAbove = 64;
const platform::Color kHeaderGreen = platform::Color::rgb(112, 150, 54);

std::shared_ptr<platform::Label> headerLabel(platform::Rect frame, int fontSize, const std::string& text) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setTextAlignment(platform::TextAlignment::center);
  label->setTextColor(platform::Color::white());
  label->setFont(platform::Font::system(fontSize));
  label->setText(text);
  return label;
}

// Any state but "2" or "1" reads as on leave, including an empty or absent one. creatData uses the
// same test to decide whether to ask for the leave list.
std::string stateText(const model::Text& state) {
  if (state == "2") return "状态:放假";
  if (state == "1") return "状态:正常上课";
  return "状态:请假";
}

}  // namespace

void SaveViewController::viewDidLoad() {
  setEdgesForExtendedLayout(platform::kRectEdgeLeft | platform::kRectEdgeBottom | platform::kRectEdgeRight);
  setTitle("安全接送");
  app = AppDelegate::shared();
  saveArray.clear();
  if (auto nav = navigationController()) nav->interactivePopGestureRecognizer()->setEnabled(true);
  view()->setBackgroundColor(platform::Color::rgb(237, 237, 237));
  createUI();
  // createUI must run first, because the reply writes through the weak pointers it sets; without
  // it the locks in creatData find nothing and the header stays blank.
  getParser();
}

void SaveViewController::createUI() {
  addBackItem(*this);
  const double W = platform::Screen::main().width();
  const double H = platform::Screen::main().height();
  // The face is a quarter of the screen width and the header is that plus 100; a 375-wide screen
  // gives a 93.75 face and a 193.75 header.
  const double face = W / 4;
  const double headerHeight = face + 100;

  auto header = std::make_shared<platform::ImageView>(platform::Rect{0, 0, W, headerHeight});
  header->setImage(platform::Image::named("anquanjiesongbeijing"));
  view()->addSubview(header);

  auto head = std::make_shared<platform::ImageView>(platform::Rect{(W - face) / 2, 20, face, face});
  // A radius of half the side plus clipping makes the square image round.
  head->setCornerRadius(face / 2);
  head->setClipsToBounds(true);
  head->setBorderWidth(2);
  head->setBorderColor(platform::Color::rgb(203, 228, 160));
  head->setImage(platform::Image::named(kFacePlaceholder));
  header->addSubview(head);
  // Kept weak: the view tree owns the image, and the controller only refers to it.
  headImage = head;

  auto name = headerLabel({W / 3, face + 20, W / 3, 40}, 15, "宝贝");
  header->addSubview(name);
  babyName = name;

  const double stripWidth = W - 60;
  auto strip = std::make_shared<platform::View>(platform::Rect{30, face + 60, stripWidth, 30});
  strip->setBackgroundColor(kHeaderGreen);
  strip->setCornerRadius(3);
  header->addSubview(strip);
  // The two dividers sit 12 points inside the thirds, so the outer labels are wider than the
  // middle one. With stripWidth 315 the date spans 0–115, the week 117–198 and the state 198–313.
  for (double x : {stripWidth / 3 + 12, stripWidth * 2 / 3 - 12}) {
    auto divider = std::make_shared<platform::View>(platform::Rect{x, 8, 1, 14});
    divider->setBackgroundColor(platform::Color::white());
    strip->addSubview(divider);
  }
  // Placeholder texts that stay until a log reply fills them.
  auto date = headerLabel({0, 0, stripWidth / 3 + 10, 30}, 14, "2015-10-21");
  auto week = headerLabel({stripWidth / 3 + 12, 0, stripWidth / 3 - 24, 30}, 14, "星期二");
  auto state = headerLabel({stripWidth * 2 / 3 - 12, 0, stripWidth / 3 + 10, 30}, 14, "状态:正常上课");
  for (const auto& label : {date, week, state}) strip->addSubview(label);
  dataLabel = date;
  weekLabel = week;
  stateLabel = state;

  // The controller is the data source and the delegate of both tables.
  auto self = sharedThis<SaveViewController>();
  for (int tag : {kLogTable, kLogTable + 1}) {
    auto table = std::make_shared<platform::TableView>(
        platform::Rect{0, headerHeight, W, H - kBarsAbove - headerHeight}, platform::TableViewStyle::plain);
    table->setTag(tag);
    table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));
    table->setTableFooterView(std::make_shared<platform::View>());
    // Only the log table shows at first; requestParser swaps the two.
    table->setHidden(tag != kLogTable);
    view()->addSubview(table);
    (tag == kLogTable ? tableView : tableView1) = table;
  }
}

// Without a student id the request carries no student_id key at all, rather than an empty one.
TRWeb::Params SaveViewController::forStudent() const {
  TRWeb::Params params;
  if (students.student_id) params["student_id"] = *students.student_id;
  return params;
}

void SaveViewController::getParser() {
  app::request(sharedThis<SaveViewController>(), kShuttleEndpoint, forStudent())
      .loading("正在加载...")
      .reply([](SaveViewController& screen, const platform::Json& root, const std::string&) {
        app::hideHud();
        // Entries come from "shuttleList" and replace the list wholesale. creatData may start the
        // leave request before the log table reloads.
        StudentDay day = readStudentDay(root, "shuttleList");
        screen.baby = std::move(day.baby);
        screen.saveArray = std::move(day.entries);
        screen.creatData();
        if (auto table = screen.tableView.lock()) table->reloadData();
      });
}

void SaveViewController::creatData() {
  // A reply without rows names nobody: the labels go empty and the face keeps its
  // placeholder.
  const SaveBaby shown = baby.value_or(SaveBaby{});
  auto head = headImage.lock();
  if (head && baby) {
    // The face path is appended to the main base URL, and the placeholder is passed as the image
    // to show in its place.
    head->setImageURL(TRWeb::share().baseURL() + shown.student_face.value_or(""),
                      platform::Image::named(kFacePlaceholder));
  }
  if (auto label = babyName.lock()) label->setText(shown.student_name.value_or(""));
  if (auto label = dataLabel.lock()) label->setText(shown.current_date.value_or(""));
  if (auto label = weekLabel.lock()) label->setText(shown.week.value_or(""));
  if (auto label = stateLabel.lock()) label->setText(stateText(shown.state));
  // Both comparisons are false on an absent state, so a missing state also asks for the leave
  // list.
  if (shown.state != "1" && shown.state != "2") requestParser();
}

void SaveViewController::requestParser() {
  app::request(sharedThis<SaveViewController>(), kLeaveEndpoint, forStudent())
      .loading("正在加载...")
      .reply([](SaveViewController& screen, const platform::Json& root, const std::string&) {
        app::hideHud();
        StudentDay day = readStudentDay(root, "leaveList");
        // A leave reply without rows keeps the student read from the log.
        if (day.baby) screen.baby = std::move(day.baby);
        screen.saveArray = std::move(day.entries);
        // The log table is hidden before the leave table reloads, since both read the same array
        // that was just replaced.
        if (auto table = screen.tableView.lock()) table->setHidden(true);
        if (auto table = screen.tableView1.lock()) {
          table->setHidden(false);
          table->reloadData();
        }
      });
}

std::shared_ptr<platform::TableViewCell> SaveViewController::cellForRow(platform::TableView& table,
                                                                        platform::IndexPath path) {
  const double W = platform::Screen::main().width();
  // The row indexes the shared list, whose size is also the row count.
  const SavesBabys& entry = saveArray.at(static_cast<std::size_t>(path.row));
  if (table.tag() == kLogTable) {
    // A dequeued cell of another class casts to null, and a new one is built for the current
    // width.
    auto cell = std::dynamic_pointer_cast<saveTableViewCell>(table.dequeueReusableCell(saveTableViewCell::kIdentifier));
    if (!cell) cell = std::make_shared<saveTableViewCell>(W);
    cell->setSelectionStyle(platform::SelectionStyle::none);
    cell->record->setText(entry.action_desc.value_or(""));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<SavesTableViewCell>(table.dequeueReusableCell(SavesTableViewCell::kIdentifier));
  if (!cell) cell = std::make_shared<SavesTableViewCell>(W);
  cell->setSelectionStyle(platform::SelectionStyle::none);
  // For example "请假时间 <start> 至 <end>"; a missing date leaves its slot empty.
  cell->Time->setText("请假时间 " + entry.start_date.value_or("") + " 至 " + entry.end_date.value_or(""));
  cell->content->setText(entry.leave_desc.value_or(""));
  return cell;
}

std::optional<double> SaveViewController::heightForRow(platform::TableView& table, platform::IndexPath) {
  // Returns 44 for log lines and 60 for leaves, using the same tag test as cellForRow.
  return table.tag() == kLogTable ? saveTableViewCell::kHeight : SavesTableViewCell::kHeight;
}
