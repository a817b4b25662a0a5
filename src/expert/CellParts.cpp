/*
 * Small builders for the rows' fixed layouts. Each makes one view at the given frame, sets its
 * look and test id, adds it to the cell's content view and returns it for the caller to keep in a
 * weak field.
 */
#include "expert/CellParts.h"

#include "views/Image.h"

std::shared_ptr<platform::Label> addRowLabel(platform::TableViewCell& cell, platform::Rect frame, double fontSize,
                                             platform::Color colour) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setFont(platform::Font::system(fontSize));
  label->setTextColor(colour);
  cell.contentView()->addSubview(label);
  return label;
}

std::shared_ptr<platform::Button> addRowButton(platform::TableViewCell& cell, platform::Rect frame, const char* picture,
                                               const char* testId) {
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  // The picture is looked up by name, so every row starts with the same picture until its filler
  // replaces it.
  button->setBackgroundImage(platform::Image::named(picture));
  button->setTestId(testId);
  cell.contentView()->addSubview(button);
  return button;
}

std::shared_ptr<WebImageButton> addRowPicture(platform::TableViewCell& cell, platform::Rect frame, const char* testId) {
  auto picture = std::make_shared<WebImageButton>(frame);
  picture->setTestId(testId);
  cell.contentView()->addSubview(picture);
  return picture;
}

std::shared_ptr<platform::Button> addExpertName(platform::TableViewCell& cell, platform::Rect frame) {
  auto name = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  // The expert name is a button that shows its title in 12-point kRowTextColour, with no picture
  // set.
  name->titleLabel()->setFont(platform::Font::system(12));
  name->setTitleColor(kRowTextColour);
  cell.contentView()->addSubview(name);
  return name;
}
