#pragma once
// A story row of the favourites.

#include <string>

struct TRMusic {
  std::string musicPath;  // the story's audio: a web address
  std::string musicName;  // the title shown in the row
  std::string playCount;  // shown as it is
  bool playNow = false;   // the row marked as the one playing
};
