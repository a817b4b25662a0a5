#pragma once
// A reading entry as the server would describe one: title, picture, read count and audio.
// Baby reading's built-in lists do not use it yet.

#include <string>

struct babyReadModel {
  std::string babyTitle;
  std::string babyImage;
  std::string babyReadCount;
  std::string musicPath;
};
