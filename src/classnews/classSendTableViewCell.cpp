/*
 * Rebuilds the composer's picture grid. The add button starts in the first place; each picture
 * button takes the place the add button holds and the add button moves one place on, wrapping
 * after three. Taps go through the cell to its weak delegate. getHeight gives the row height for a
 * picture count.
 */
#include "classnews/classSendTableViewCell.h"

#include <cmath>

#include "controllers/Screen.h"
#include "views/Image.h"

void classSendTableViewCell::creatImage(const PickedPictures& pictures) {
  // Removes the previous buttons first, so each call shows only the pictures passed in.
  for (const auto& button : btnArray) {
    if (button->superview()) button->removeFromSuperview();
  }
  btnArray.clear();

  // a is the side of each square: three squares and four 15-point gaps fill the width, 60 + 3a =
  // W.
  const double a = (platform::Screen::main().width() - 60) / 3;
  auto add = std::make_shared<platform::Button>(platform::ButtonType::custom, platform::Rect{15, 10, a, a});
  add->setTag(kAddButtonTag);
  add->setTestId(kAddButtonId);
  add->setBackgroundColor(platform::Color::rgb(237, 237, 237));
  add->setImage(platform::Image::named("tianjia2"));
  // The cell owns its buttons, so it outlasts every tap on them.
  add->addTarget(this, "chooseimg_click", [this](platform::Control&) { chooseimg_click(); });
  contentView()->addSubview(add);
  // Inserted at the front so that every later picture goes ahead of it, leaving it last.
  btnArray.insert(btnArray.begin(), add);

  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int index = static_cast<int>(i);
    // The picture takes the add button's current place before the add button moves on.
    auto picture = std::make_shared<platform::Button>(platform::ButtonType::custom, add->frame());
    picture->setTag(index);
    picture->setTestId("picture-" + std::to_string(i + 1));
    picture->setBackgroundColor(platform::Color::redColor());
    picture->setBackgroundImage(pictureImage(pictures[i]));
    // index is captured by value, so each button reports its own place in `pictures`.
    picture->addTarget(this, "delete_img:", [this, index](platform::Control&) { delete_img(index); });
    const platform::Rect place = add->frame();
    // Only the third column has x = 45 + 2a > 2a, so there the add button wraps to the first
    // column of the next line; e.g. W = 375 gives a = 105 and a third-column x of 255 > 210.
    if (place.x() > 2 * a) {
      add->setFrame({15, place.y() + a + 15, a, a});
    } else {
      add->setFrame({place.x() + a + 15, place.y(), a, a});
    }
    contentView()->addSubview(picture);
    btnArray.insert(btnArray.begin(), picture);
  }
  // Once the count reaches kMostPicturesInAPost the add button stays in place but is hidden.
  add->setHidden(pictures.size() >= kMostPicturesInAPost);
}

double classSendTableViewCell::getHeight(std::size_t count) {
  const double third = (platform::Screen::main().width() - 20) / 3;
  // count / 3 is integer division: e.g. W = 380 gives third = 120, and 4 pictures give (1 + 1) ×
  // 120 = 240.
  double height = std::trunc(static_cast<double>(count / 3 + 1) * third);
  if (height == 0) height = std::trunc(third);
  // With the add button hidden its line is not counted: a full post takes one third off the total.
  if (count >= kMostPicturesInAPost) height = std::trunc(height - third);
  return height;
}

void classSendTableViewCell::chooseimg_click() {
  if (auto delegate = delegata.lock()) delegate->chooseImage();
}

void classSendTableViewCell::delete_img(int index) {
  if (auto delegate = delegata.lock()) delegate->deleImage(index);
}
