#pragma once
// A one-tap recogniser that carries the picture list of the feed row it sits in, so
// whoever handles the tap has every picture of the row, not only the tapped one.

#include <string>
#include <vector>

#include "views/GestureRecognizer.h"

class YMTapGestureRecongnizer : public platform::TapGestureRecognizer {
 public:
  void setAppendArray(std::vector<std::string> list) { appendArray_ = std::move(list); }
  const std::vector<std::string>& appendArray() const { return appendArray_; }

 private:
  std::vector<std::string> appendArray_;
};
