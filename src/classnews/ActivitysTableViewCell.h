#pragma once
// The row of the activity and album feeds: the publisher's face and name on the left,
// the post's text, its pictures three to a row, the time and, on the viewer's own
// posts, "删除". A tap on a picture opens the picture viewer on all the post's
// pictures at the tapped one. The row's height is the post's getHeight, which follows
// the same geometry.
//
// Geometry, W the screen's width: the text at (65, 20) within W - 80; a picture's side
// s = W / 4 - 10 cut to whole points, its step g = s + 10, picture i at
// (65 + (i mod 3) g, y0 + (i div 3) g) with y0 just under the text; the time at
// (65, y, 135, 20) and "删除" at (200, y, 35, 20), y just under the last picture (or
// the text, or 20 for a post of neither).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classnews/FeedPost.h"
#include "views/Button.h"
#include "views/GestureRecognizer.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class ActivitysTableViewCellDelegata {
 public:
  virtual ~ActivitysTableViewCellDelegata() = default;
  // A row's "删除" was tapped.
  virtual void deleate(platform::Button& button) = 0;
};

class ActivitysTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr const char* kPlaceholder = "touxiang2";

  explicit ActivitysTableViewCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::standard,
                                  std::string reuseIdentifier = "");

  // Lays the cell out for an activity; `pushId` is the viewer's own id.
  void setYMViewWith(const TRActivity& post, const std::string& pushId);
  // Lays the cell out for an album post.
  void setYMViewWith1(const TRAcitvitys& post, const std::string& pushId);

  // A picture's tap: the viewer on the post's pictures at the tapped one.
  void showImage(platform::GestureRecognizer& tap);
  // "删除": tells the delegate.
  void dele();

  // A picture's side and the step from one picture to the next, on the main screen.
  static double pictureSide();
  static double pictureStep();

  std::weak_ptr<platform::ImageView> headImageView;
  std::weak_ptr<platform::Label> name;
  std::weak_ptr<platform::Label> content;
  std::weak_ptr<platform::Label> pushTime;
  std::weak_ptr<platform::Button> deleBtn;
  std::vector<std::shared_ptr<platform::ImageView>> ImageArray;  // the pictures of the post shown
  std::optional<TRActivity> activity;
  std::optional<TRAcitvitys> activitys;
  std::weak_ptr<ActivitysTableViewCellDelegata> delegata;

 private:
  void createUI();
  void layOut(const FeedPost& post, const std::string& pushId);

  std::vector<std::string> images_;  // the pictures of the post shown
};

// Fills `cell` for either kind of post.
inline void showPost(ActivitysTableViewCell& cell, const TRActivity& post, const std::string& pushId) {
  cell.setYMViewWith(post, pushId);
}
inline void showPost(ActivitysTableViewCell& cell, const TRAcitvitys& post, const std::string& pushId) {
  cell.setYMViewWith1(post, pushId);
}
