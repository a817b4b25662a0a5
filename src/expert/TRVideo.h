#pragma once
// An on-demand video row of the sample content.

#include <string>

struct TRVideo {
  std::string videoName;    // the title
  std::string Expertvideo;  // set by the favourites; nothing reads it
  std::string playCount;    // shown as it is
  std::string playPrice;    // one viewing's price, in "点播价格:%@/次"
  std::string videoImage;   // the expert's picture: a web address, or a picture name
  std::string hour;         // hours watched
  std::string minuite;      // minutes of viewing left
  std::string name;         // the expert, in "专家:%@"
};
