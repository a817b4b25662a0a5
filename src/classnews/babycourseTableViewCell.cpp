/*
 * Builds the seven-slot course cell: plan buttons in the right half, slot name buttons in the left
 * half, and grey lines between the rows and down the middle. Plan taps go from each button to the
 * cell and on to its weak delegate. setViewWith fills the plan titles from the day's fields in
 * kSlotFields order.
 */
#include "classnews/babycourseTableViewCell.h"

#include "controllers/Screen.h"
#include "ui/EnclosingCell.h"
#include "ui/Palette.h"

namespace {

constexpr int kSlotFontSize = 13;

// Shared look of the name and plan buttons: custom, with light grey 13-point titles.
std::shared_ptr<platform::Button> slotButton(platform::Rect frame) {
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  button->setTitleColor(platform::Color::lightGray());
  button->titleLabel()->setFont(platform::Font::system(kSlotFontSize));
  return button;
}

std::shared_ptr<platform::View> line(platform::Rect frame) {
  auto view = std::make_shared<platform::View>(frame);
  view->setBackgroundColor(kPaleGrey);
  return view;
}

}  // namespace

babycourseTableViewCell::babycourseTableViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {
  initUI();
}

void babycourseTableViewCell::initUI() {
  const double half = platform::Screen::main().width() / 2;
  for (int i = 0; i < kSlots; ++i) {
    auto plan = slotButton({half, kSlotHeight * i, half, kSlotHeight});
    plan->setBackgroundImage(platform::Image::named("baise"));
    // The tag is the slot index, 0 for breakfast up to 6 for the third class; the delegate
    // receives the button itself, so the tag is what tells the slots apart.
    plan->setTag(i);
    plan->addTarget(this, "onClick:", [](platform::Control& control) {
      auto button = dynamic_cast<platform::Button*>(&control);
      // The handler holds no pointer to the cell; it finds the cell enclosing the tapped control,
      // and a failed lookup or a control that is not a button does nothing.
      auto cell = enclosingCell<babycourseTableViewCell>(control);
      if (button && cell) cell->onClick(*button);
    });
    contentView()->addSubview(plan);
    btnArray.push_back(plan);
  }
  for (int i = 0; i < kSlots; ++i) {
    auto name = slotButton({0, kSlotHeight * i, half, kSlotHeight});
    name->setTitle(kSlotNames[static_cast<std::size_t>(i)]);
    contentView()->addSubview(name);
  }
  // Six lines, at 45, 90 and so on up to 270, separate the seven rows; there is none on the top
  // edge.
  for (int i = 1; i < kSlots; ++i) contentView()->addSubview(line({0, kSlotHeight * i, 2 * half, 1}));
  // One vertical line at the midpoint, the cell's full 315-point height.
  contentView()->addSubview(line({half, 0, 1, kHeight}));
}

void babycourseTableViewCell::setViewWith(const babyClass& day) {
  // btnArray holds the plan buttons in slot order, so index i pairs with kSlotFields[i]; a missing
  // field gives an empty title.
  for (std::size_t i = 0; i < btnArray.size(); ++i) btnArray[i]->setTitle((day.*kSlotFields[i]).value_or(""));
}

void babycourseTableViewCell::onClick(platform::Button& button) {
  // Once the delegate is gone the tap is dropped.
  if (auto owner = delegata.lock()) owner->onTap(button);
}
