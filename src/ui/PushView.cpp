/*
 * Lays out a bar of equal segments across the screen, each with a button, a centred title, an
 * arrow and a divider. A tap goes to the weak delegate and turns that segment's arrow up. The
 * owner then calls creatTableView, which shows tableArray in a pop-over with this bar as the
 * table's data source and delegate. Choosing a row closes the pop-over, which turns all arrows
 * down through dismBack. The row's text is then written into the first segment and the delegate
 * gets the row index.
 */
#include "ui/PushView.h"

#include <algorithm>
#include <numbers>

#include "controllers/Screen.h"
#include "controllers/ViewController.h"
#include "core/DebugLog.h"
#include "ui/TextFrame.h"

namespace {

constexpr double kBarHeight = 45;
constexpr int kTitleFont = 15;
const platform::Color kDivider = platform::Color::rgb(240, 240, 240);

// Formats a rect as "{{x, y}, {w, h}}" for the debug log; std::to_string prints six decimals, so a
// zero reads 0.000000.
std::string describe(const platform::Rect& r) {
  return "{{" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + "}, {" + std::to_string(r.width()) + ", " +
         std::to_string(r.height()) + "}}";
}

}  // namespace

PushView::PushView(platform::Rect frame, const std::vector<std::string>& titles) : platform::View(frame) {
  setBackgroundColor(platform::Color::white());
  // Segments are spread over the screen's width, not the bar's frame. With 3 titles and a width of
  // 320, each segment is about 106.67 wide.
  const double W = platform::Screen::main().width();
  // With no titles, the segment width is 0 and no segments are built, so the bar holds only the
  // bottom line.
  const double segment = titles.empty() ? 0 : W / static_cast<double>(titles.size());

  for (std::size_t i = 0; i < titles.size(); ++i) {
    const double x = static_cast<double>(i) * segment;
    auto button = std::make_shared<platform::Button>(platform::ButtonType::custom,
                                                     platform::Rect{x, 0, segment, kBarHeight});
    // Buttons and arrows share the index as their tag; onClick and turnArrows match them by it.
    button->setTag(static_cast<int>(i));
    // The action reaches the bar through the button's superview, so it only works while the button
    // is the bar's direct subview.
    button->addTarget(this, "onClick:", [](platform::Control& control) {
      if (auto bar = std::dynamic_pointer_cast<PushView>(control.superview())) {
        bar->onClick(static_cast<platform::Button&>(control));
      }
    });
    addSubview(button);
    btnArray.push_back(button);

    // The label is only as wide as its measured text, at most one segment. It is centred on the
    // button, and its x is clamped to 0 so it cannot start left of the bar.
    double t = TextFrame::textStr(titles[i], kTitleFont, {segment, kBarHeight}).width;
    auto label = std::make_shared<platform::Label>(
        platform::Rect{std::max(0.0, button->center().x - t / 2), 0, t, kBarHeight});
    label->setFont(platform::Font::system(kTitleFont));
    label->setTextAlignment(platform::TextAlignment::center);
    label->setTextColor(platform::Color::black());
    label->setText(titles[i]);
    addSubview(label);
    labelArray.push_back(label);

    // The arrow sits 5 pt right of the label's end, so it follows the title's length.
    auto arrow = std::make_shared<platform::ImageView>(platform::Rect{label->frame().maxX() + 5, 20, 12, 7});
    arrow->setImage(platform::Image::named("xia"));
    arrow->setTag(static_cast<int>(i));
    addSubview(arrow);
    imageArray.push_back(arrow);

    // The divider sits on each segment's right edge, including the last one at the screen's edge.
    auto divider = std::make_shared<platform::View>(platform::Rect{(static_cast<double>(i) + 1) * segment, 10, 1, 25});
    divider->setBackgroundColor(kDivider);
    addSubview(divider);

    platform::debugLog("PushView button " + describe(button->frame()) + " label " + describe(label->frame()));
  }

  // The line at y 44 fills the last point of the 45 pt bar.
  auto bottom = std::make_shared<platform::View>(platform::Rect{0, 44, W, 1});
  bottom->setBackgroundColor(kDivider);
  addSubview(bottom);
}

// Points the arrow of segment `up` upwards and every other arrow down; -1 turns all down.
void PushView::turnArrows(int up) {
  platform::View::animate(kArrowSeconds, [&] {
    for (const auto& arrow : imageArray) {
      // A turn of 2π rests in the same pose as no turn, so the other arrows end pointing down.
      // Tags start at 0, so -1 matches no arrow.
      double angle = arrow->tag() == up ? std::numbers::pi : 2 * std::numbers::pi;
      arrow->setTransform(platform::Transform::rotation(angle));
    }
  });
}

void PushView::onClick(platform::Button& button) {
  // Keeps the bar alive while the delegate runs, in case the delegate drops it.
  auto keep = shared_from_this();
  // The delegate runs before the arrows turn, so a list it opens here is already showing when the
  // arrow points up.
  if (auto owner = delegata.lock()) owner->PushOnClick(button.tag(), *this);
  turnArrows(button.tag());
}

void PushView::creatTableView(platform::Rect frame) {
  auto table = std::make_shared<platform::TableView>(frame, platform::TableViewStyle::plain);
  // The bar must be owned by a shared_ptr; the table uses it as data source and delegate.
  auto self = std::static_pointer_cast<PushView>(shared_from_this());
  table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self));
  table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self));

  auto owner = delegata.lock();
  auto screen = std::dynamic_pointer_cast<platform::ViewController>(owner);
  // An earlier pop-over is removed only when the owner is a view controller.
  if (screen && pop) pop->removeFromSuperview();

  pop = std::make_shared<KWPopoverView>();
  std::weak_ptr<PushView> weak = self;
  // Closing the pop-over by any route turns every arrow back down; the weak capture means a
  // destroyed bar is skipped.
  pop->dismBack = [weak] {
    if (auto bar = weak.lock()) bar->turnArrows(-1);
  };
  std::shared_ptr<platform::View> caller = screen ? screen->view() : std::dynamic_pointer_cast<platform::View>(owner);
  // The point plays no part in the layout, and alpha 1 leaves the caller's look as it is. If there
  // is no key window, nothing is shown.
  pop->showPopoverAtPoint({0, 0}, caller, table, 1);
}

int PushView::numberOfRowsInSection(platform::TableView&, int) { return static_cast<int>(tableArray.size()); }

std::shared_ptr<platform::TableViewCell> PushView::cellForRow(platform::TableView& table, platform::IndexPath path) {
  // Cells are reused under the identifier "Cell" and only made when the table has none to give.
  auto cell = table.dequeueReusableCell("Cell");
  if (!cell) cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::standard, "Cell");
  auto row = static_cast<std::size_t>(path.row);
  // A row past tableArray's end shows an empty text instead of reading out of range.
  cell->textLabel()->setText(row < tableArray.size() ? pushRowText(tableArray[row]) : "");
  return cell;
}

void PushView::didSelectRow(platform::TableView&, platform::IndexPath path) {
  // Keeps the bar alive while the pop-over closes and the delegate runs.
  auto keep = shared_from_this();
  if (pop) {
    // dism restores the caller's alpha and runs dismBack, which turns the arrows down. When the
    // pop-over was never shown, dism is unset and only the removal runs.
    if (pop->dism) pop->dism();
    pop->removeFromSuperview();
  }
  auto row = static_cast<std::size_t>(path.row);
  // The first segment's label and arrow change whichever segment opened the list.
  if (row < tableArray.size() && !labelArray.empty()) {
    const std::string text = pushRowText(tableArray[row]);
    auto& label = *labelArray.front();
    // The text is measured up to 290 wide. With a screen width of 320 and a text width of 60, the
    // label starts at x = 160 - 30 = 130.
    double width = TextFrame::textStr(text, kTitleFont, {290, kBarHeight}).width;
    label.setText(text);
    const double x = platform::Screen::main().width() / 2 - width / 2;
    label.setFrame({x, label.frame().y(), width, label.frame().height()});
    auto& arrow = *imageArray.front();
    arrow.setFrame({label.frame().maxX() + 5, arrow.frame().y(), arrow.frame().width(), arrow.frame().height()});
  }
  // The delegate gets the index even when the row is past tableArray's end.
  if (auto owner = delegata.lock()) owner->tableViewDidSeleRoM(path.row, *this);
}
