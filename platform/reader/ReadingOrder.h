#pragma once
// The order a person reads a screen in: top to bottom by lines, each line left to
// right. An element joins the line of the element that opens it when its top edge is
// above that element's middle, so a short label beside a taller button reads on the
// same line; ties keep the order they came in, so the result is the same every time.

#include <vector>

#include "reader/ScreenReading.h"

namespace platform::reader {

void sortInReadingOrder(std::vector<Element>& elements);

}  // namespace platform::reader
