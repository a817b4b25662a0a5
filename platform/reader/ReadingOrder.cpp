/*
 * Orders elements for reading: it sorts by top then left, groups lines from each line's first
 * element, and sorts each line left to right, keeping ties stable.
 */
#include "reader/ReadingOrder.h"

#include <algorithm>

namespace platform::reader {

void sortInReadingOrder(std::vector<Element>& elements) {
  std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) {
    if (a.rect.y() != b.rect.y()) return a.rect.y() < b.rect.y();
    return a.rect.x() < b.rect.x();
  });
  auto lineStart = elements.begin();
  while (lineStart != elements.end()) {
    double middle = lineStart->rect.y() + lineStart->rect.height() / 2;
    // With an opener at y 100 and height 40, the middle is 120: an element at y 110 joins the
    // line, and one at y 120 opens the next.
    auto lineEnd =
        std::find_if(lineStart + 1, elements.end(), [middle](const Element& e) { return e.rect.y() >= middle; });
    std::stable_sort(lineStart, lineEnd, [](const Element& a, const Element& b) { return a.rect.x() < b.rect.x(); });
    lineStart = lineEnd;
  }
}

}  // namespace platform::reader
