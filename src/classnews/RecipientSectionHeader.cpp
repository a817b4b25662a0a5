#include "classnews/RecipientSectionHeader.h"

RecipientSectionHeader::RecipientSectionHeader(const std::string& initial)
    : platform::TableViewHeaderFooterView("  " + initial) {
  textLabel()->setBackgroundColor(platform::Color::rgb(232, 233, 232));
  textLabel()->setTextColor(platform::Color::rgb(136, 136, 136));
  textLabel()->setFont(platform::Font::named("Arial", 13));
}

// The label fills the strip, from the table's left edge.
void RecipientSectionHeader::layoutSubviews() { textLabel()->setFrame(bounds()); }
