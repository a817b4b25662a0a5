#pragma once
// A row of the order list.

#include <string>

struct TRmyData {
  std::string project;
  std::string Date;
  std::string news;
  std::string state;
};
