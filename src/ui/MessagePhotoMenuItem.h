#pragma once
// One photo of a composer's photo strip: the picture on orange with a small delete
// button at its top right that reports the item's index.

#include <memory>
#include <optional>

#include "views/Button.h"
#include "views/Image.h"
#include "views/View.h"

class MessagePhotoMenuItem;

class MessagePhotoItemDelegate {
 public:
  virtual ~MessagePhotoItemDelegate() = default;
  // The item's delete button was pressed. Default: nothing.
  virtual void messagePhotoItemView(MessagePhotoMenuItem& /*item*/, int /*index*/) {}
};

class MessagePhotoMenuItem : public platform::View {
 public:
  explicit MessagePhotoMenuItem(platform::Rect frame = {});

  // Builds the item for the picture at the item's current size, the delete button
  // tagged with `index`.
  void setContentImage(std::optional<platform::Image> image);
  // The delete button's action.
  void deletePhotoItem(platform::Button& button);

  std::weak_ptr<MessagePhotoItemDelegate> delegate;
  int index = 0;
  std::optional<platform::Image> contentImage;
};
