#pragma once
// The heading of a section of the recipient pickers: a 10-point grey strip reading
// "  " and the section's initial, in grey Arial 13.

#include <string>

#include "views/TableViewCell.h"

class RecipientSectionHeader : public platform::TableViewHeaderFooterView {
 public:
  static constexpr double kHeight = 10;

  explicit RecipientSectionHeader(const std::string& initial);

  void layoutSubviews() override;
};
