#pragma once
// The pieces the content screens' fixed row layouts are made of, each added to the
// cell's content view.

#include <memory>

#include "ui/WebImageButton.h"
#include "views/Button.h"
#include "views/Image.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

namespace cellparts {

inline const platform::Color kDark = platform::Color::rgb(51, 51, 51);

inline std::shared_ptr<platform::Label> addLabel(platform::TableViewCell& cell, platform::Rect frame, double size,
                                                 platform::Color colour) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setFont(platform::Font::system(size));
  label->setTextColor(colour);
  cell.contentView()->addSubview(label);
  return label;
}

// A picture button; with nothing to read, a person finds it by its test id.
inline std::shared_ptr<platform::Button> addButton(platform::TableViewCell& cell, platform::Rect frame,
                                                   const char* picture, const char* testId) {
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  if (picture) button->setImage(platform::Image::named(picture));
  button->setTestId(testId);
  cell.contentView()->addSubview(button);
  return button;
}

inline std::shared_ptr<WebImageButton> addPicture(platform::TableViewCell& cell, platform::Rect frame,
                                                  const char* testId) {
  auto picture = std::make_shared<WebImageButton>(frame);
  picture->setTestId(testId);
  cell.contentView()->addSubview(picture);
  return picture;
}

// The expert's name under the picture, a button that opens the expert's page.
inline std::shared_ptr<platform::Button> addExpertName(platform::TableViewCell& cell, platform::Rect frame) {
  auto name = addButton(cell, frame, nullptr, "");
  name->titleLabel()->setFont(platform::Font::system(12));
  name->setTitleColor(kDark);
  return name;
}

}  // namespace cellparts
