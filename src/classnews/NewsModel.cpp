#include "classnews/NewsModel.h"

#include <limits>

#include "controllers/Screen.h"
#include "ui/TextFrame.h"

namespace {

constexpr int kContentFontSize = 15;
constexpr double kSideMargins = 45;
constexpr double kOneLineHeight = 21;
constexpr double kOneLineRow = 66;
// Top and bottom margins and the title line around the content.
constexpr double kAroundContent = 8 + 29 + 8;

}  // namespace

double NewsModel::getheight() const {
  const platform::Size bounds{platform::Screen::main().width() - kSideMargins,
                              static_cast<double>(std::numeric_limits<float>::max())};
  const double height = TextFrame::textStr(content.value_or(""), kContentFontSize, bounds).height;
  return height <= kOneLineHeight ? kOneLineRow : height + kAroundContent;
}
