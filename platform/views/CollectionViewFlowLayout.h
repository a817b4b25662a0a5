#pragma once
// The flow layout of collection views: items in lines, lines stacked in the scroll
// direction, sections one after another.
//
// Vertical scrolling (horizontal is the same with the axes swapped): per section, the
// header (its reference height, full width), then the section inset's top; items fill
// a line from the left while they fit in the width less the left and right insets,
// at least minimumInteritemSpacing apart. A line of several items is justified: the
// first at the left inset, the last at the right one, the room between shared
// equally; a line of one item centres it. Items of different heights are centred on
// their line, which is as high as its tallest item; lines are minimumLineSpacing
// apart. Then the inset's bottom and the footer. The content is as wide as the view
// and as high as the sections. Figures are not rounded.

#include <vector>

#include "views/Geometry.h"

namespace platform {

enum class ScrollDirection { vertical, horizontal };

struct CollectionViewFlowLayout {
  Size itemSize{50, 50};
  double minimumLineSpacing = 10;
  double minimumInteritemSpacing = 10;
  EdgeInsets sectionInset;
  ScrollDirection scrollDirection = ScrollDirection::vertical;
  Size headerReferenceSize;
  Size footerReferenceSize;
};

// One section's input to the layout.
struct FlowSection {
  std::vector<Size> itemSizes;
  EdgeInsets inset;
  double lineSpacing = 10;
  double interitemSpacing = 10;
  Size headerSize;
  Size footerSize;
};

struct FlowLayoutResult {
  std::vector<std::vector<Rect>> itemFrames;  // per section, per item
  std::vector<Rect> headerFrames;             // empty rectangles where there is none
  std::vector<Rect> footerFrames;
  Size contentSize;
};

// `viewSize` is the collection view's size less its content insets.
FlowLayoutResult computeFlowLayout(ScrollDirection direction, Size viewSize, const std::vector<FlowSection>& sections);

}  // namespace platform
