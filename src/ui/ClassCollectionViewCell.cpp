/*
 * Builds a collection cell with an image view over a centred 14-point title label, and splits the
 * cell's bounds between them whenever it lays out.
 */
#include "ui/ClassCollectionViewCell.h"

#include <algorithm>

ClassCollectionViewCell::ClassCollectionViewCell(platform::Rect frame)
    : platform::CollectionViewCell(frame),
      img(std::make_shared<platform::ImageView>()),
      title(std::make_shared<platform::Label>()) {
  title->setFont(platform::Font::system(14));
  title->setTextAlignment(platform::TextAlignment::center);
  contentView()->addSubview(img);
  contentView()->addSubview(title);
  layoutSubviews();
}

// The picture fills the cell above a 20-point title strip.
void ClassCollectionViewCell::layoutSubviews() {
  platform::CollectionViewCell::layoutSubviews();
  platform::Rect b = bounds();
  // A cell under 20 points high gives all of its height to the title and none to the picture.
  double strip = std::min(20.0, b.height());
  img->setFrame({0, 0, b.width(), b.height() - strip});
  title->setFrame({0, b.height() - strip, b.width(), strip});
}
