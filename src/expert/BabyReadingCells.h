#pragma once
// Baby reading's two rows as their fixed layouts show them: a video row (picture,
// title, play count; play, share and collect buttons) and a story row (title, play
// count, a line marking the story playing; share and collect buttons). Each row is
// filled from its record alone, so a reused row shows its new record's collected mark.
// The buttons carry the test ids "play", "share" and "collection".

#include <memory>

#include "expert/TRMusicShare.h"
#include "expert/TRViedeoFree.h"
#include "views/Button.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

// The collect button's picture for a collected flag: "shoucang2" for "1", else "shoucang1".
const char* collectPicture(const std::string& flag);

class BabyReadingTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "cellId";
  static constexpr double kHeight = 80;

  BabyReadingTableViewCell() : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {}
  static std::shared_ptr<BabyReadingTableViewCell> fromLayout(double width);

  void setViewWith(const TRViedeoFree& video);

  std::weak_ptr<platform::Button> collection;
  std::weak_ptr<platform::Button> share;
  std::weak_ptr<platform::Button> play;
  std::weak_ptr<platform::Label> babyTitle;
  std::weak_ptr<platform::Label> babyReadCount;
  std::weak_ptr<platform::ImageView> babyImage;
};

class tellstoryTableViewCell : public platform::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "cellId1";
  static constexpr double kHeight = 70;

  tellstoryTableViewCell() : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {}
  static std::shared_ptr<tellstoryTableViewCell> fromLayout(double width);

  void setViewWith(const TRMusicShare& story);

  std::weak_ptr<platform::Button> collection;
  std::weak_ptr<platform::Button> share;
  std::weak_ptr<platform::Label> musicTitle;
  std::weak_ptr<platform::Label> playCount;
  std::weak_ptr<platform::ImageView> hidenLine;
};
