/*
 * Builds one viewer page. The image view is made and added once in the constructor, and each
 * layout pass sizes it to the cell's current frame.
 */
#include "classnews/AllPicCollectionViewCell.h"

AllPicCollectionViewCell::AllPicCollectionViewCell(platform::Rect frame) : platform::CollectionViewCell(frame) {
  contentView()->setBackgroundColor(platform::Color::black());
  photo = std::make_shared<platform::ImageView>();
  photo->setContentMode(platform::ContentMode::scaleAspectFit);
  photo->setClipsToBounds(true);
  contentView()->addSubview(photo);
}

void AllPicCollectionViewCell::layoutSubviews() {
  platform::CollectionViewCell::layoutSubviews();
  const platform::Size size = frame().size;
  // Insets the picture 5 points on each side. A 100 by 80 cell gives a picture at (5, 5), 90 by
  // 70.
  photo->setFrame({5, 5, size.width - 10, size.height - 10});
}
