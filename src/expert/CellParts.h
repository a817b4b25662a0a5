#pragma once
// The parts the content rows lay out in code: a label, a picture button, a web picture
// button and an expert's name in a row's content view.

#include <memory>

#include "ui/WebImageButton.h"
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
// A button whose backdrop is a web picture (WebImageButton), found by `testId`.
std::shared_ptr<WebImageButton> addRowPicture(platform::TableViewCell& cell, platform::Rect frame, const char* testId);
// The expert's name under the picture: a button of its title alone.
std::shared_ptr<platform::Button> addExpertName(platform::TableViewCell& cell, platform::Rect frame);
