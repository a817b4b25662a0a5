#pragma once
// A video row of baby reading.

#include <string>

struct TRViedeoFree {
  std::string image;         // the row's picture: a web address
  std::string videoTitle;    // the title shown in the row
  std::string playCount;     // shown as it is
  std::string isCollection;  // "1" once collected
};
