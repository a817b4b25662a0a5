/*
 * Builds the composer cell: a text view that trades its grey placeholder for black text while it
 * is edited, and the "发布" button, whose tap passes the current text to the delegate if one is
 * still alive. make() is what sets the cell as the text view's delegate; the bare constructor
 * leaves it without one.
 */
#include "classnews/HeaderTableViewCell.h"

#include <utility>

#include "controllers/Screen.h"

namespace {

constexpr double kFontSize = 15;
const platform::Color kFieldColour = platform::Color::rgb(240, 240, 240);

}  // namespace

std::shared_ptr<HeaderTableViewCell> HeaderTableViewCell::make(std::string reuseIdentifier) {
  auto cell = std::make_shared<HeaderTableViewCell>(std::move(reuseIdentifier));
  // This cannot be done in the constructor, because the cell has no shared pointer to itself until
  // make_shared returns.
  if (auto view = cell->tf.lock()) view->setTextViewDelegate(cell);
  return cell;
}

HeaderTableViewCell::HeaderTableViewCell(std::string reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::standard, std::move(reuseIdentifier)) {
  const double W = platform::Screen::main().width();
  auto view = std::make_shared<platform::TextView>(platform::Rect{10, 10, W - 20, 120});
  view->setBackgroundColor(kFieldColour);
  view->setFont(platform::Font::system(kFontSize));
  view->setText(kPlaceholder);
  view->setTextColor(platform::Color::lightGray());
  view->setTestId(kTextId);
  contentView()->addSubview(view);
  tf = view;

  btn = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{10, 140, W - 20, 30});
  btn->setCornerRadius(3);
  btn->setClipsToBounds(true);
  btn->setBackgroundColor(platform::Color::rgb(240, 133, 25));
  btn->setTitle("发布");
  btn->setTitleColor(platform::Color::white());
  btn->titleLabel()->setFont(platform::Font::system(kFontSize));
  // The cell owns the button, so it outlasts every tap on it.
  btn->addTarget(this, "send", [this](platform::Control&) { send(); });
  contentView()->addSubview(btn);
}

void HeaderTableViewCell::textViewDidBeginEditing(platform::TextView& view) {
  // Only the placeholder is cleared, so text that was already typed stays when editing starts
  // again.
  if (view.text() == kPlaceholder) {
    view.setText("");
    view.setTextColor(platform::Color::black());
  }
}

// The placeholder comes back in the field's own colour, as the phone's composer shows it.
void HeaderTableViewCell::textViewDidEndEditing(platform::TextView& view) {
  if (view.text() == kPlaceholder || view.text().empty()) {
    view.setText(kPlaceholder);
    view.setTextColor(kFieldColour);
  }
}

void HeaderTableViewCell::send() {
  // tf is weak, so if the text view is gone the delegate gets "". With no delegate alive, the tap
  // does nothing.
  auto view = tf.lock();
  if (auto delegate = delegata.lock()) delegate->sendMessage(view ? view->text() : "");
}
