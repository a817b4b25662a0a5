/*
 * Loads a class's course days and shows each day as a table section whose header opens or closes
 * it. allModel holds one babycoursemod per returned day, each wrapping that single day and its
 * open flag. Row counts, row heights and footer heights all go through isOpen, so a closed or
 * out-of-range section has no row and zero footer height. The subclass's requestedClass decides
 * which class is sent.
 */
#include "classnews/CourseScheduleViewController.h"

#include <numbers>
#include <string>

#include "app/AppDelegate.h"
#include "controllers/Screen.h"
#include "core/DebugLog.h"
#include "ui/Palette.h"
#include "views/ImageView.h"
#include "views/Label.h"

namespace {

constexpr int kDateFontSize = 15;

// Makes a pale grey strip, used both as the line under each header and as each section's footer.
std::shared_ptr<platform::View> band(platform::Rect frame) {
  auto view = std::make_shared<platform::View>(frame);
  view->setBackgroundColor(kPaleGrey);
  return view;
}

}  // namespace

void CourseScheduleViewController::shapeTable(platform::TableView& table) {
  table.setTableFooterView(std::make_shared<platform::View>());
}

void CourseScheduleViewController::requestList(const std::optional<std::string>& date) {
  TRWeb::Params params;
  if (auto classId = requestedClass()) params["class_id"] = *classId;
  if (date) params["course_date"] = *date;
  // The request shows the loading HUD and is tied to generation_, so a newer request replaces this
  // one. The rows step decodes the reply into babyClass days.
  app::request(sharedThis<CourseScheduleViewController>(), kEndpoint, std::move(params))
      .loading("正在查询...")
      .replacing(generation_)
      .rows<babyClass>([](CourseScheduleViewController& screen, std::vector<babyClass> days) {
        // Each successful reply rebuilds the list from scratch, so every day comes back closed. An
        // empty reply leaves no sections.
        screen.allModel.clear();
        for (auto& day : days) {
          platform::debugLog("course day " + day.course_date.value_or(""));
          babycoursemod section;
          // Each section wraps exactly one day, and both cellForRow and the header read it through
          // front().
          section.allModel.push_back(std::move(day));
          screen.allModel.push_back(std::move(section));
        }
        if (auto table = screen.tableView.lock()) table->reloadData();
      });
}

bool CourseScheduleViewController::isOpen(int section) const {
  // Out-of-range sections count as closed, so a section index beyond the current list gives no row
  // and zero heights.
  return section >= 0 && section < static_cast<int>(allModel.size()) &&
         allModel[static_cast<std::size_t>(section)].isopen;
}

void CourseScheduleViewController::onClick(int section) {
  // A header of a list that a load has replaced since may name a day that is gone.
  if (section < 0 || section >= static_cast<int>(allModel.size())) return;
  auto& day = allModel[static_cast<std::size_t>(section)];
  // After the toggle, the whole table is reloaded so the section's row count, row height and
  // footer height change together.
  day.isopen = !day.isopen;
  if (auto table = tableView.lock()) table->reloadData();
}

void CourseScheduleViewController::onTap(platform::Button&) { app::toastOn(*this, kNotBuilt); }

std::shared_ptr<platform::TableViewCell> CourseScheduleViewController::cellForRow(platform::TableView& table,
                                                                                  platform::IndexPath path) {
  auto cell =
      std::dynamic_pointer_cast<babycourseTableViewCell>(table.dequeueReusableCell(babycourseTableViewCell::kIdentifier));
  if (!cell) {
    cell = std::make_shared<babycourseTableViewCell>();
    cell->setSelectionStyle(platform::SelectionStyle::none);
    cell->delegata = std::static_pointer_cast<babycourseTableViewCellDelegata>(sharedThis<CourseScheduleViewController>());
  }
  // Rows exist only for open sections, so every row asked for is filled from its day.
  if (isOpen(path.section)) cell->setViewWith(allModel[static_cast<std::size_t>(path.section)].allModel.front());
  return cell;
}

std::optional<double> CourseScheduleViewController::heightForRow(platform::TableView&, platform::IndexPath path) {
  return isOpen(path.section) ? babycourseTableViewCell::kHeight : 0;
}

// A closed day gets no footer space, so closed headers stack directly on one another.
std::optional<double> CourseScheduleViewController::heightForFooterInSection(platform::TableView&, int section) {
  return isOpen(section) ? kFooterHeight : 0;
}

std::shared_ptr<platform::View> CourseScheduleViewController::viewForHeaderInSection(platform::TableView&,
                                                                                    int section) {
  const double W = platform::Screen::main().width();
  auto header = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{0, 0, W, kHeaderHeight});
  header->setBackgroundColor(platform::Color::white());
  // The section travels in the button's tag, and the tap handler reads it back from the control to
  // toggle the right day.
  header->setTag(section);
  header->setTestId("day-" + std::to_string(section));
  // The target holds the screen only weakly, so a header does not keep the screen alive.
  std::weak_ptr<CourseScheduleViewController> weak = weakThis<CourseScheduleViewController>();
  header->addTarget(this, "onClick:", [weak](platform::Control& control) {
    if (auto screen = weak.lock()) screen->onClick(control.tag());
  });

  auto date = std::make_shared<platform::Label>(platform::Rect{15, 0, W - 45, kHeaderHeight});
  const auto& days = allModel[static_cast<std::size_t>(section)].allModel;
  // An empty day wrapper gives a blank header. Otherwise the header shows the day's date as the
  // server wrote it.
  date->setText(days.empty() ? "" : days.front().course_date.value_or(""));
  date->setTextColor(platform::Color::lightGray());
  date->setFont(platform::Font::system(kDateFontSize));
  header->addSubview(date);

  auto arrow = std::make_shared<platform::ImageView>(platform::Rect{W - 30, 18, 16, 10});
  arrow->setImage(platform::Image::named("you"));
  // The "you" image is turned a quarter turn (π/2), and it is the same for open and closed days.
  arrow->setTransform(platform::Transform::rotation(std::numbers::pi / 2));
  header->addSubview(arrow);
  // Draws a one-point line along the header's bottom edge, at y 44 of the 45-point header.
  header->addSubview(band({0, kHeaderHeight - 1, W, 1}));
  return header;
}

std::shared_ptr<platform::View> CourseScheduleViewController::viewForFooterInSection(platform::TableView&, int) {
  // A footer is built for every section, but a closed section gives it zero height.
  return band({0, 0, platform::Screen::main().width(), kFooterHeight});
}
