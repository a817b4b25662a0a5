/*
 * Computes a flow layout for vertical scrolling only, and serves horizontal scrolling by swapping
 * the axes of every input and every output. Sections are walked in order with one running
 * coordinate y. For each section, y places the header, packs the items into lines, justifies or
 * centres each line and then places the footer. The final y becomes the content's length in the
 * scroll direction.
 */
#include "views/CollectionViewFlowLayout.h"

#include <algorithm>

namespace platform {

namespace {

// The layout is written for vertical scrolling; horizontal swaps the axes going in
// and coming out.
Size swapped(Size s) { return {s.height, s.width}; }
Rect swapped(const Rect& r) { return {r.y(), r.x(), r.height(), r.width()}; }
// Top trades with left and bottom with right, so a horizontal section's left inset becomes the top
// inset of the vertical pass.
EdgeInsets swapped(const EdgeInsets& i) { return {i.left, i.top, i.right, i.bottom}; }

}  // namespace

FlowLayoutResult computeFlowLayout(ScrollDirection direction, Size viewSize, const std::vector<FlowSection>& sections) {
  bool horizontal = direction == ScrollDirection::horizontal;
  double width = horizontal ? viewSize.height : viewSize.width;
  FlowLayoutResult out;
  double y = 0;
  for (const auto& section : sections) {
    EdgeInsets inset = horizontal ? swapped(section.inset) : section.inset;
    Size header = horizontal ? swapped(section.headerSize) : section.headerSize;
    Size footer = horizontal ? swapped(section.footerSize) : section.footerSize;
    std::vector<Size> sizes;
    for (Size s : section.itemSizes) sizes.push_back(horizontal ? swapped(s) : s);

    // A section with no header still gets a zero-size rectangle at y, so headerFrames keeps one
    // entry per section.
    out.headerFrames.push_back(header.height > 0 ? Rect{0, y, width, header.height} : Rect{0, y, 0, 0});
    y += std::max(0.0, header.height) + inset.top;
    double available = width - inset.left - inset.right;
    std::vector<Rect> frames(sizes.size());
    std::size_t i = 0;
    bool firstLine = true;
    while (i < sizes.size()) {
      if (!firstLine) y += section.lineSpacing;
      firstLine = false;
      std::size_t j = i + 1;
      double used = sizes[i].width;
      // The first item always opens the line, even when it is wider than available. The 1e-9 slack
      // keeps an exact fit on one line. Example: available 300, widths 100 and spacing 10 give
      // 210, then 320, so the line holds two items.
      while (j < sizes.size() && used + section.interitemSpacing + sizes[j].width <= available + 1e-9) {
        used += section.interitemSpacing + sizes[j].width;
        ++j;
      }
      double lineHeight = 0;
      for (std::size_t k = i; k < j; ++k) lineHeight = std::max(lineHeight, sizes[k].height);
      std::size_t count = j - i;
      double itemsWidth = 0;
      for (std::size_t k = i; k < j; ++k) itemsWidth += sizes[k].width;
      // Example: with available 300 and two items of 100, gap is 100, so the items start at
      // inset.left and inset.left + 200. A lone item of 100 starts at inset.left + 100.
      double gap = count > 1 ? (available - itemsWidth) / static_cast<double>(count - 1) : 0;
      double x = count > 1 ? inset.left : inset.left + (available - sizes[i].width) / 2;
      for (std::size_t k = i; k < j; ++k) {
        // Each item is centred vertically in its line.
        frames[k] = {x, y + (lineHeight - sizes[k].height) / 2, sizes[k].width, sizes[k].height};
        x += sizes[k].width + gap;
      }
      y += lineHeight;
      i = j;
    }
    y += inset.bottom;
    out.footerFrames.push_back(footer.height > 0 ? Rect{0, y, width, footer.height} : Rect{0, y, 0, 0});
    y += std::max(0.0, footer.height);
    if (horizontal) {
      for (auto& f : frames) f = swapped(f);
    }
    out.itemFrames.push_back(std::move(frames));
  }
  if (horizontal) {
    for (auto& f : out.headerFrames) f = swapped(f);
    for (auto& f : out.footerFrames) f = swapped(f);
  }
  // Across the scroll direction the content takes the whole view size, not the width less the
  // insets.
  out.contentSize = horizontal ? Size{y, viewSize.height} : Size{viewSize.width, y};
  return out;
}

}  // namespace platform
