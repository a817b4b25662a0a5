#pragma once
// One day section of the course schedule: whether it is open, and the day it shows.

#include <vector>

#include "classnews/babyClass.h"

struct babycoursemod {
  bool isopen = false;
  std::vector<babyClass> allModel;  // the day's one row
};
