#pragma once
// Collecting is one way: the first collect marks the record ("1") and the row's collect
// button shows "shoucang2"; a later collect changes nothing and only says so.

#include <string>

inline constexpr const char* kCollectedPicture = "shoucang2";
inline constexpr const char* kNotCollectedPicture = "shoucang1";

// Marks `isCollection` and returns the toast to show: "成功收藏" the first time,
// "已收藏" when it was collected already.
inline const char* collectOnce(std::string& isCollection) {
  if (isCollection == "1") return "已收藏";
  isCollection = "1";
  return "成功收藏";
}

// The collect button's picture for a record's flag.
inline const char* collectPicture(const std::string& isCollection) {
  return isCollection == "1" ? kCollectedPicture : kNotCollectedPicture;
}
