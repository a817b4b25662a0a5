#pragma once
// The video rows as their fixed layouts show them: the film page's row (filled by the
// page), the favourites' row and the expert classroom's row (each filled by
// setWithView). Each picture button loads its picture as a web address over the
// placeholder "touxiang2" (the film page's own over its own).

#include <memory>

#include "expert/TRVideo.h"
#include "expert/TRpvideo.h"
#include "ui/WebImageButton.h"
#include "views/Button.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

// "点播价格:100/次"
std::string videoPriceText(const std::string& price);

class VideoMyTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "Cell";
  static constexpr double kHeight = 100;

  VideoMyTableViewCell() : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {}
  static std::shared_ptr<VideoMyTableViewCell> fromLayout(double width);

  std::weak_ptr<WebImageButton> headImage;
  std::weak_ptr<platform::Button> name;
  std::weak_ptr<platform::Button> play;
  std::weak_ptr<platform::Label> videoTitle;
  std::weak_ptr<platform::Label> playCount;
  std::weak_ptr<platform::Label> price;
  std::weak_ptr<platform::Label> videPLayTIme;
};

class VideoTableViewCell_zq : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VideoTableViewCell_zq";
  static constexpr double kHeight = 80;

  VideoTableViewCell_zq() : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {}
  static std::shared_ptr<VideoTableViewCell_zq> fromLayout(double width);

  // The picture, title, price and play count; the buttons are the opener's to wire.
  void setWithView(const TRVideo& video);

  std::weak_ptr<WebImageButton> videoImage;
  std::weak_ptr<platform::Button> ExperName;
  std::weak_ptr<platform::Button> share;
  std::weak_ptr<platform::Button> deleBtn;
  std::weak_ptr<platform::Button> play;
  std::weak_ptr<platform::Label> videoTitle;
  std::weak_ptr<platform::Label> playPreice;
  std::weak_ptr<platform::Label> playCountOne;
};

class ExpertsTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "ExpertsTableViewCell";
  static constexpr double kHeight = 82;

  ExpertsTableViewCell() : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {}
  static std::shared_ptr<ExpertsTableViewCell> fromLayout(double width);

  // The picture, title, expert, play count, price, and the collect button's picture for
  // the record's flag; the buttons are the opener's to wire.
  void setWithView(const TRpvideo& video);

  std::weak_ptr<WebImageButton> img;
  std::weak_ptr<platform::Button> name;
  std::weak_ptr<platform::Button> play;
  std::weak_ptr<platform::Button> ShareBtn;
  std::weak_ptr<platform::Button> CollectionBtn;
  std::weak_ptr<platform::Label> videotitle;
  std::weak_ptr<platform::Label> playtimes;
  std::weak_ptr<platform::Label> price;
};
