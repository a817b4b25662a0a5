#pragma once
// An expert video row of the expert classroom's sample content.

#include <string>

struct TRpvideo {
  std::string price;         // one viewing's price, in "点播价格:%@/次"
  std::string img;           // the row's picture: a web address, or a picture name
  std::string playtimes;     // the play count, shown as it is
  std::string videotitle;    // the title
  std::string name;          // the expert, in "专家:%@"
  std::string isCollection;  // "1" once collected
};
