#include "expert/VideoCells.h"

#include "views/Image.h"

namespace {

const platform::Color kDark = platform::Color::rgb(51, 51, 51);

template <class Cell>
std::shared_ptr<platform::Label> addLabel(Cell& cell, platform::Rect frame, double size, platform::Color colour) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setFont(platform::Font::system(size));
  label->setTextColor(colour);
  cell.contentView()->addSubview(label);
  return label;
}

template <class Cell>
std::shared_ptr<platform::Button> addButton(Cell& cell, platform::Rect frame, const char* picture,
                                            const char* testId) {
  auto button = std::make_shared<platform::Button>(platform::ButtonType::custom, frame);
  if (picture) button->setImage(platform::Image::named(picture));
  button->setTestId(testId);
  cell.contentView()->addSubview(button);
  return button;
}

template <class Cell>
std::shared_ptr<WebImageButton> addPicture(Cell& cell, const char* testId) {
  auto picture = std::make_shared<WebImageButton>(platform::Rect{15, 10, 60, 60});
  picture->setTestId(testId);
  cell.contentView()->addSubview(picture);
  return picture;
}

template <class Cell>
std::shared_ptr<platform::Button> addExpertName(Cell& cell) {
  auto name = addButton(cell, {5, 72, 80, 22}, nullptr, "");
  name->titleLabel()->setFont(platform::Font::system(12));
  name->setTitleColor(kDark);
  return name;
}

}  // namespace

std::string videoPriceText(const std::string& price) { return "点播价格:" + price + "/次"; }

std::shared_ptr<VideoMyTableViewCell> VideoMyTableViewCell::fromLayout(double width) {
  auto cell = std::make_shared<VideoMyTableViewCell>();
  cell->setFrame({0, 0, width, kHeight});
  cell->headImage = addPicture(*cell, "headImage");
  cell->name = addExpertName(*cell);
  cell->videoTitle = addLabel(*cell, {95, 8, width - 160, 22}, 16, kDark);
  cell->playCount = addLabel(*cell, {95, 32, width - 160, 18}, 13, platform::Color::gray());
  cell->price = addLabel(*cell, {95, 52, width - 160, 18}, 13, platform::Color::rgb(240, 133, 25));
  cell->videPLayTIme = addLabel(*cell, {95, 74, width - 105, 18}, 12, platform::Color::gray());
  cell->play = addButton(*cell, {width - 55, 25, 40, 40}, "bofang", "play");
  return cell;
}

std::shared_ptr<VideoTableViewCell_zq> VideoTableViewCell_zq::fromLayout(double width) {
  auto cell = std::make_shared<VideoTableViewCell_zq>();
  cell->setFrame({0, 0, width, kHeight});
  cell->videoImage = addPicture(*cell, "videoImage");
  cell->ExperName = addExpertName(*cell);
  cell->videoTitle = addLabel(*cell, {95, 8, width - 160, 22}, 16, kDark);
  cell->playPreice = addLabel(*cell, {95, 34, width - 160, 18}, 13, platform::Color::rgb(240, 133, 25));
  cell->playCountOne = addLabel(*cell, {95, 56, width - 160, 18}, 13, platform::Color::gray());
  cell->play = addButton(*cell, {width - 55, 10, 40, 40}, "bofang", "play");
  cell->share = addButton(*cell, {width - 140, 70, 40, 25}, "fenxiang", "share");
  cell->deleBtn = addButton(*cell, {width - 90, 70, 40, 25}, "shanchu", "deleBtn");
  return cell;
}

void VideoTableViewCell_zq::setWithView(const TRVideo& video) {
  if (auto picture = videoImage.lock()) picture->loadBackground(video.videoImage, platform::Image::named("touxiang2"));
  if (auto title = videoTitle.lock()) title->setText(video.videoName);
  if (auto price = playPreice.lock()) price->setText(videoPriceText(video.playPrice));
  if (auto count = playCountOne.lock()) count->setText(video.playCount);
}
