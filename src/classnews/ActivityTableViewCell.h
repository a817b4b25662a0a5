#pragma once
// An earlier activity row that no screen shows: the face and name on the left and a
// grid of the app's own pictures, named by the post's picture list, three to a row.
// A tap on a picture enlarges it over the screen; its recogniser carries the row's
// whole picture list.

#include <memory>
#include <optional>
#include <vector>

#include "classnews/TRActivity.h"
#include "views/Button.h"
#include "views/GestureRecognizer.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class ActivityTableViewCell : public platform::TableViewCell {
 public:
  // Picture i carries the tag kFirstPictureTag + i.
  static constexpr int kFirstPictureTag = 9999;

  explicit ActivityTableViewCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::standard,
                                 std::string reuseIdentifier = "");

  // Lays the pictures out for `post`, replacing those of the post before.
  void setYMViewWith(const TRActivity& post);
  // A picture's tap: enlarges the tapped picture.
  void tapImageView(platform::GestureRecognizer& tap);

  std::vector<std::shared_ptr<platform::ImageView>> ImageArray;
  std::weak_ptr<platform::ImageView> headImageView;
  std::weak_ptr<platform::Label> name;
  std::weak_ptr<platform::Label> content;
  std::weak_ptr<platform::Label> time;
  std::weak_ptr<platform::Button> deleteBtn;
  std::optional<TRActivity> activity;
};
