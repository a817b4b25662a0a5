#pragma once
// The favourites' story row as its fixed layout shows it: the playing mark at the left
// (the picture "bofangzhong" with the words "播放中", hidden unless the row's story is
// playing), the title and the play count, and the share and delete buttons. The opener
// fills it and wires its buttons.

#include <memory>

#include "views/Button.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class AudioViewTableViewCell_zq : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "AudioViewTableViewCell_zq";
  static constexpr double kHeight = 71;
  static constexpr const char* kPlayingPicture = "bofangzhong";
  static constexpr const char* kPlayingText = "播放中";

  AudioViewTableViewCell_zq() : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {}
  static std::shared_ptr<AudioViewTableViewCell_zq> fromLayout(double width);

  std::weak_ptr<platform::Button> delBtn;
  std::weak_ptr<platform::Button> share;
  std::weak_ptr<platform::ImageView> hidenLine;
  std::weak_ptr<platform::Label> musicName;
  std::weak_ptr<platform::Label> playCount;
};
