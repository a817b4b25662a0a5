/*
 * Keeps the content view filling the cell and passes a tap on the cell to the collection view as a
 * tap on the cell's item.
 */
#include "views/CollectionViewCell.h"

#include "views/CollectionView.h"

namespace platform {

CollectionViewCell::CollectionViewCell(Rect frame) : View(frame), contentView_(std::make_shared<View>(bounds())) {
  addSubview(contentView_);
}

void CollectionViewCell::layoutSubviews() { contentView_->setFrame(bounds()); }

bool CollectionViewCell::handleTap(Point) {
  auto collection = std::dynamic_pointer_cast<CollectionView>(superview());
  // Only a collection view that is the direct superview is found; the tap is consumed either way.
  if (!collection) return true;
  if (auto path = collection->indexPathForCell(*this)) collection->simulateTapItem(*path);
  return true;
}

}  // namespace platform
