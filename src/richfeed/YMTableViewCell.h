#pragma once
// A feed row: the poster's portrait and name, the post text with its fold button
// ("展开"/"收起" after four lines), the pictures three to a row, the time line with the
// reply button, and the reply lines with a button that shows all replies or only the
// first two. It lays itself out from the row's record (YMTextData), whose heights the
// host also uses for the row height, and reports what a person does to its host
// (cellDelegate).
//
// The three hosts' cells differ only in the buttons they carry (FeedCellButtons): the
// favourites' cell (YMTableViewCell) has "取消收藏" under the name and, as asked, share
// and collect buttons; the expert classroom's (ExperheTableViewCell) share and collect,
// its collect picture following the post's collected flag; the Q&A feed's
// (answerTableViewCell) "删除" after the time. Those buttons and the reply button do
// nothing of the cell's own: the host gives them their actions and keeps their tags
// and stamps current.
//
// Before setYMViewWith the host sets stamp, delegate and the reply button's index path.
// A long press on the post text puts the text as written (emoticon codes and all) on
// the general pasteboard; a tapped link only goes to the feed's notice, which shows
// nothing.

#include <memory>
#include <string>
#include <vector>

#include "richfeed/WFCoretextDelegate.h"
#include "richfeed/WFTextView.h"
#include "richfeed/YMButton.h"
#include "richfeed/YMTextData.h"
#include "richfeed/cellDelegate.h"
#include "views/Button.h"
#include "views/GestureRecognizer.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

struct FeedCellButtons {
  bool cancelCollect = false;       // "取消收藏" under the name
  bool share = false;               // fen_button
  bool collect = false;             // shou_button
  bool collectShowsFlag = false;    // shou_button's picture follows the post's isCollection
  bool remove = false;              // deleBtn, "删除" after the time
};

class YMTableViewCell : public platform::TableViewCell, public WFCoretextDelegate {
 public:
  // The first picture's tag; picture i carries kFirstPictureTag + i.
  static constexpr int kFirstPictureTag = 9999;
  // Test ids a person names them by: the post text, and reply line i as "reply" + i.
  static constexpr const char* kPostTextId = "post";
  static constexpr const char* kReplyLineId = "reply";

  // The favourites' cell: "取消收藏", and the collect and share buttons when asked for.
  YMTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier, bool andShou, bool andFen);

  std::string className() const override { return "YMTableViewCell"; }

  // Lays the row out from `record`, replacing the text views and pictures of the last
  // layout.
  void setYMViewWith(std::shared_ptr<YMTextData> record);

  // The fold button's and the reply-list button's actions.
  void foldText();
  void showMessage();
  void tapImageView(platform::GestureRecognizer& recognizer);

  void clickWFCoretext(const std::string& text, int replyIndex) override;
  void longClickWFCoretext(const std::string& text, int replyIndex) override;

  const FeedCellButtons& buttons() const { return buttons_; }
  const std::shared_ptr<YMTextData>& record() const { return tempDate_; }

  std::vector<std::shared_ptr<platform::ImageView>> imageArray;
  std::vector<std::shared_ptr<WFTextView>> ymTextArray;
  std::vector<std::shared_ptr<WFTextView>> ymShuoshuoArray;
  std::weak_ptr<cellDelegate> delegate;
  int stamp = 0;
  std::shared_ptr<YMButton> replyBtn;
  std::shared_ptr<platform::ImageView> userHeaderImage;
  std::shared_ptr<platform::Label> userNameLbl;
  std::weak_ptr<platform::Label> timeLabel;
  std::weak_ptr<platform::Button> cancleBtn;
  std::weak_ptr<platform::Button> fen_button;
  std::weak_ptr<platform::Button> shou_button;
  std::weak_ptr<platform::Button> deleBtn;
  std::weak_ptr<platform::Button> btn_show;

 protected:
  YMTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier, FeedCellButtons buttons);

 private:
  std::shared_ptr<platform::Button> addButton(platform::Rect frame);
  void layOutPictures(float textHeight);
  double layOutReplies(double top);

  FeedCellButtons buttons_;
  std::shared_ptr<platform::Button> foldBtn_;
  std::shared_ptr<YMTextData> tempDate_;
  std::shared_ptr<platform::View> replyImageView_;
};

// The expert classroom's cell: share and collect, the collect picture "shoucang2" for
// a collected post and "shoucang1" otherwise.
class ExperheTableViewCell : public YMTableViewCell {
 public:
  ExperheTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
  std::string className() const override { return "ExperheTableViewCell"; }
};

// The Q&A feed's cell: "删除" after the time.
class answerTableViewCell : public YMTableViewCell {
 public:
  answerTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
  std::string className() const override { return "answerTableViewCell"; }
};
