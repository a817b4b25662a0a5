#pragma once
// The parts the content rows lay out in code: a label and a picture button in a row's
// content view.

#include <memory>

#include "views/Button.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

// The dark grey of row titles.
inline const platform::Color kRowTextColour = platform::Color::rgb(51, 51, 51);

std::shared_ptr<platform::Label> addRowLabel(platform::TableViewCell& cell, platform::Rect frame, double fontSize,
                                             platform::Color colour);
// A button showing `picture` as its background, found by `testId`.
std::shared_ptr<platform::Button> addRowButton(platform::TableViewCell& cell, platform::Rect frame, const char* picture,
                                               const char* testId);
