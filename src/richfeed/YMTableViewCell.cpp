/*
 * Builds a feed row's fixed views once in the constructor and lays out the per-record parts in
 * setYMViewWith. That method discards the previous text views and pictures, then stacks the text,
 * fold button, picture grid, time line, reply lines and show-all button, each placed from the
 * bottom of the part above. Most buttons are held weakly because the content view owns them, and a
 * null weak pointer is how layout skips a button the cell was built without. Taps on the fold
 * button, show button, pictures and text views toggle the record or forward to the host delegate
 * with stamp, and do nothing more when the host is gone.
 */
#include "richfeed/YMTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "richfeed/FeedMetrics.h"
#include "richfeed/WFHudView.h"
#include "controllers/Pasteboard.h"
#include "controllers/Screen.h"
#include "ui/Palette.h"
#include "ui/YMTapGestureRecongnizer.h"

namespace {

using platform::Rect;

constexpr double kTextLeft = 65;
constexpr double kTextTop = 10;
constexpr double kAfterLast = 30;  // from the last picture (or the text) to the reply area

double screenWidth() { return platform::Screen::main().bounds().width(); }

std::optional<platform::Image> picture(const std::string& name) { return platform::Image::named(name); }

}  // namespace

// This constructor always adds the cancel button; andFen picks the share button and andShou the
// collect button.
YMTableViewCell::YMTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier, bool andShou,
                                 bool andFen)
    : YMTableViewCell(style, std::move(reuseIdentifier),
                      FeedCellButtons{.cancelCollect = true, .share = andFen, .collect = andShou}) {}

YMTableViewCell::YMTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier,
                                 FeedCellButtons buttons)
    : platform::TableViewCell(style, std::move(reuseIdentifier)), buttons_(buttons) {
  setSelectionStyle(platform::SelectionStyle::none);
  setBackgroundColor(platform::Color::clear());
  const auto& content = contentView();

  userHeaderImage = std::make_shared<platform::ImageView>(Rect{10, 10, 50, 50});
  content->addSubview(userHeaderImage);
  userNameLbl = std::make_shared<platform::Label>(Rect{10, 60, 50, 25});
  userNameLbl->setTextAlignment(platform::TextAlignment::center);
  userNameLbl->setFont(platform::Font::system(15));
  userNameLbl->setTextColor(platform::Color::black());
  content->addSubview(userNameLbl);

  if (buttons_.cancelCollect) {
    auto cancel = addButton({10, 86, 50, 25});
    cancel->setTitle("取消收藏");
    cancel->setTitleColor(platform::Color::black());
    cancel->titleLabel()->setFont(platform::Font::system(11));
    cancleBtn = cancel;
  }

  // The fold button starts with an empty frame; setYMViewWith places it under the text and titles
  // it from the record.
  foldBtn_ = addButton({});
  foldBtn_->setTitle("展开");
  foldBtn_->setBackgroundColor(platform::Color::clear());
  foldBtn_->titleLabel()->setFont(platform::Font::system(15));
  foldBtn_->setTitleColor(kBrandOrange);
  // The cell owns its buttons, so it outlasts every tap on them.
  foldBtn_->addTarget(this, "foldText", [this](platform::Control&) { foldText(); });

  replyImageView_ = std::make_shared<platform::View>();
  replyImageView_->setBackgroundColor(platform::Color::rgb(242, 242, 242));
  content->addSubview(replyImageView_);

  replyBtn = std::make_shared<YMButton>();
  replyBtn->setImage(picture("fw_r2_c2.png"));
  content->addSubview(replyBtn);

  auto time = std::make_shared<platform::Label>();
  time->setFont(platform::Font::system(13));
  time->setTextColor(platform::Color::lightGray());
  content->addSubview(time);
  timeLabel = time;

  if (buttons_.share) {
    auto share = addButton({});
    share->setBackgroundImage(picture("fenxiang"));
    fen_button = share;
  }
  if (buttons_.collect) {
    auto collect = addButton({});
    collect->setBackgroundImage(picture("shoucang"));
    shou_button = collect;
  }
  if (buttons_.remove) {
    auto remove = addButton({});
    remove->setTitle("删除");
    remove->setTitleColor(platform::Color::lightGray());
    remove->titleLabel()->setFont(platform::Font::system(13));
    deleBtn = remove;
  }

  // The button is selected while the whole reply list shows, because its selected state is always
  // set to !hasShow and hasShow caps the list.
  auto show = addButton({});
  show->setImage(picture("zhengtixiala"));
  show->setImage(picture("zhengtixiala1"), platform::kControlStateSelected);
  show->addTarget(this, "showMessage:", [this](platform::Control&) { showMessage(); });
  btn_show = show;
}

ExperheTableViewCell::ExperheTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : YMTableViewCell(style, std::move(reuseIdentifier),
                      FeedCellButtons{.share = true, .collect = true, .collectShowsFlag = true}) {}

answerTableViewCell::answerTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : YMTableViewCell(style, std::move(reuseIdentifier), FeedCellButtons{.remove = true}) {}

// Buttons go straight into the content view, which keeps them alive while the cell holds only weak
// pointers to most of them.
std::shared_ptr<platform::Button> YMTableViewCell::addButton(Rect frame) {
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  contentView()->addSubview(button);
  return button;
}

void YMTableViewCell::setYMViewWith(std::shared_ptr<YMTextData> record) {
  // Removing the last layout's views first keeps a reused cell from stacking old text and pictures
  // under the new ones.
  for (const auto& view : ymShuoshuoArray) view->removeFromSuperview();
  for (const auto& view : imageArray) view->removeFromSuperview();
  for (const auto& view : ymTextArray) view->removeFromSuperview();
  ymShuoshuoArray.clear();
  imageArray.clear();
  ymTextArray.clear();
  // A null record is swapped for an empty one, so tempDate_ is non-null after any layout.
  tempDate_ = record ? std::move(record) : std::make_shared<YMTextData>();
  const YMTextData& row = *tempDate_;
  const WFMessageBody& post = *row.messageBody;
  const double width = screenWidth();
  auto self = std::static_pointer_cast<YMTableViewCell>(shared_from_this());

  if (buttons_.collectShowsFlag) {
    if (auto collect = shou_button.lock()) {
      collect->setBackgroundImage(picture(post.isCollection == "1" ? "shoucang2" : "shoucang1"));
    }
  }
  userHeaderImage->setImage(picture(post.posterImgstr));
  userNameLbl->setText(post.posterName);

  // The folded height is capped at the folded line count and the unfolded height is the full
  // height; the record computes both beforehand.
  const float textHeight = row.foldOrNot ? row.shuoshuoHeight : row.unFoldShuoHeight;
  auto text = std::make_shared<WFTextView>(Rect{kTextLeft, kTextTop, width - 80, 0});
  text->delegate = std::weak_ptr<WFCoretextDelegate>(self);
  text->attributedData = row.attributedDataShuoshuo;
  text->isFold = row.foldOrNot;
  text->isDraw = true;
  text->setOldString(row.showShuoShuo, row.completionShuoshuo);
  text->setTestId(kPostTextId);
  contentView()->addSubview(text);
  text->setFrame({kTextLeft, kTextTop, width - 80, textHeight});
  ymShuoshuoArray.push_back(text);

  // The fold button sits 2 points under the text's bottom, so 80-point text puts it at y 92.
  foldBtn_->setFrame({kTextLeft, textHeight + 12, 30, 20});
  // It is hidden when the whole post fits in the folded lines, because there is then nothing to
  // unfold.
  foldBtn_->setHidden(row.islessLimit);
  foldBtn_->setTitle(row.foldOrNot ? "展开" : "收起");

  layOutPictures(textHeight);
  // a is the top of the reply area, 30 under the last picture, or under the text when there are
  // none; 80-point text with no pictures gives 120.
  const double a = imageArray.empty() ? kTextTop + textHeight + kAfterLast : imageArray.back()->frame().maxY() + kAfterLast;

  if (auto time = timeLabel.lock()) {
    time->setText(post.MessageTime);
    // The time line runs from 25 to 5 above a, and the delete button starts 5 points after the
    // label's 120-point width, at x 190.
    time->setFrame({kTextLeft, a - 25, 120, 20});
    if (auto remove = deleBtn.lock()) remove->setFrame({time->frame().maxX() + 5, a - 25, 50, 20});
  }

  const double b = layOutReplies(a);
  const bool hasReplies = !row.replyDataSource().empty();
  // With no replies the reply background shrinks to zero size at a, so the show button lands at a
  // + 10.
  replyImageView_->setFrame(hasReplies ? Rect{kTextLeft, a, width - 80, b} : Rect{kTextLeft, a, 0, 0});
  // The reply button stands on the time line whether or not the post has replies.
  replyBtn->setFrame({width - 54, a - 24, 40, 18});
  if (auto show = btn_show.lock()) {
    show->setSelected(!row.hasShow);
    // It is hidden when the collapsed list already holds every reply, because the button would
    // change nothing.
    show->setHidden(row.replyDataSource().size() <= feedmetrics::kCollapsedReplies);
    show->setFrame({0, replyImageView_->frame().maxY() + 10, width, 30});
  }
  // On a 375-wide screen the reply button spans 321 to 361, so share sits at x 291 and collect at
  // 249.
  if (auto share = fen_button.lock()) share->setFrame({replyBtn->frame().maxX() - 70, a - 25, 18, 18});
  // Beside the share button's place, whether or not the cell has one.
  if (auto collect = shou_button.lock()) collect->setFrame({replyBtn->frame().maxX() - 70 + 18 - 60, a - 25, 18, 18});
}

void YMTableViewCell::layOutPictures(float textHeight) {
  const YMTextData& row = *tempDate_;
  const auto& names = row.showImageArray();
  const double side = feedmetrics::pictureSide(screenWidth());
  // Pictures start 10 below the text when the fold button is hidden and 10 below the button
  // otherwise; 80-point text gives 100 or 122.
  const double top = (row.islessLimit ? kTextTop + textHeight : foldBtn_->frame().maxY()) + 10;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Picture i goes to column i % kPicturesPerRow and row i / kPicturesPerRow, and floor keeps
    // the origins on whole points.
    const double column = static_cast<double>(i % feedmetrics::kPicturesPerRow);
    const double line = static_cast<double>(i / feedmetrics::kPicturesPerRow);
    auto view = std::make_shared<platform::ImageView>(
        Rect{std::floor(kTextLeft + column * (side + feedmetrics::kPictureGap)),
             std::floor(top + line * (side + feedmetrics::kPictureGap)), side, side});
    view->setImage(picture(names[i]));
    view->setBackgroundColor(platform::Color::clear());
    view->setUserInteractionEnabled(true);
    // The numbering matches YMShowImageView::kFirstPictureTag, so this tag, given as a viewer's
    // clickTag, selects page i.
    view->setTag(kFirstPictureTag + static_cast<int>(i));
    auto tap = std::make_shared<YMTapGestureRecongnizer>();
    // The cell owns its pictures, so it outlasts every tap on them.
    tap->addTarget(this, "tapImageView:", [this](platform::GestureRecognizer& r) { tapImageView(r); });
    // Each recognizer carries every picture name of the post, so the host gets the whole set from
    // whichever picture was tapped.
    tap->setAppendArray(names);
    view->addGestureRecognizer(tap);
    contentView()->addSubview(view);
    imageArray.push_back(view);
  }
}

double YMTableViewCell::layOutReplies(double top) {
  const YMTextData& row = *tempDate_;
  const auto& replies = row.replyDataSource();
  const double width = screenWidth();
  auto self = std::static_pointer_cast<YMTableViewCell>(shared_from_this());
  // A record whose lines were not computed for every reply shows the lines it has.
  std::size_t count = std::min({replies.size(), row.completionReplySource.size(), row.attributedDataReply.size()});
  // hasShow means the list is collapsed, so at most kCollapsedReplies lines are laid out.
  if (row.hasShow) count = std::min(count, feedmetrics::kCollapsedReplies);
  // b starts with a 10-point margin inside the reply area and comes back as the area's height.
  double b = 10;
  for (std::size_t i = 0; i < count; ++i) {
    auto line = std::make_shared<WFTextView>(Rect{kTextLeft, top + b, width - 80, 0});
    line->textColor = kBrandOrange;
    line->delegate = std::weak_ptr<WFCoretextDelegate>(self);
    line->replyIndex = static_cast<int>(i);
    line->isFold = false;
    line->attributedData = row.attributedDataReply[i];
    line->setOldString(YMTextData::replyLineOf(replies[i]), row.completionReplySource[i]);
    const double h = line->getTextHeight();
    line->setFrame({kTextLeft, top + b, width - 80, h});
    line->setTestId(kReplyLineId + std::to_string(i));
    contentView()->addSubview(line);
    ymTextArray.push_back(line);
    b += h + feedmetrics::kReplyGap;
  }
  return b;
}

void YMTableViewCell::foldText() {
  if (!tempDate_) return;
  // The flag lives on the record, which also feeds rowHeight, and stamp tells the host which row
  // changed.
  tempDate_->foldOrNot = !tempDate_->foldOrNot;
  foldBtn_->setTitle(tempDate_->foldOrNot ? "展开" : "收起");
  if (auto host = delegate.lock()) host->changeFoldState(tempDate_, stamp);
}

void YMTableViewCell::showMessage() {
  if (!tempDate_) return;
  // hasShow both caps the laid-out replies and selects the collapsed row height.
  tempDate_->hasShow = !tempDate_->hasShow;
  if (auto show = btn_show.lock()) show->setSelected(!tempDate_->hasShow);
  if (auto host = delegate.lock()) host->changeFoldState(tempDate_, stamp);
}

void YMTableViewCell::tapImageView(platform::GestureRecognizer& recognizer) {
  // Only a YMTapGestureRecongnizer carries the names, so other recognizers and detached views are
  // ignored.
  auto* tap = dynamic_cast<YMTapGestureRecongnizer*>(&recognizer);
  auto view = recognizer.view();
  if (!tap || !view) return;
  if (auto host = delegate.lock()) host->showImageViewWithImageViews(tap->appendArray(), view->tag());
}

void YMTableViewCell::clickWFCoretext(const std::string& text, int replyIndex) {
  // A non-empty text is shown as a HUD message and goes no further, so only an empty text with a
  // reply index reaches the host.
  if (!text.empty()) {
    WFHudView::showMsg(text, nullptr);
    return;
  }
  // Reply lines carry indexes from 0 up, so -1 marks a text view that is not a reply line.
  if (replyIndex == -1) return;
  if (auto host = delegate.lock()) host->clickRichText(stamp, replyIndex);
}

void YMTableViewCell::longClickWFCoretext(const std::string& text, int replyIndex) {
  // Index -1 copies the text as given, while reply lines go to the host by index.
  if (replyIndex == -1) {
    platform::Pasteboard::general().setString(text);
    return;
  }
  if (auto host = delegate.lock()) host->longClickRichText(stamp, replyIndex);
}
