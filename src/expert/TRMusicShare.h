#pragma once
// A story row of baby reading, and a story of the player bar's list.

#include <string>

struct TRMusicShare {
  std::string musicPath;     // the story's audio: a web address
  std::string musicName;     // the title shown in the row
  bool playNow = false;      // the row marked as the one playing
  std::string iscollection;  // "1" once collected
  std::string playCount;     // shown as it is
};
