/*
 * Reads, builds and sizes a post's comma-joined picture list: it splits a stored list into paths,
 * joins one path on, turns an upload reply into a list, and works out a feed row's height from the
 * post's text and picture count. An upload reply's paths become a list through
 * pictureListOfUpload, which goes through joinPicturePath, so the list never starts with a comma.
 */
#include "classnews/PictureList.h"

#include <algorithm>
#include <limits>

#include "controllers/Screen.h"
#include "ui/TextFrame.h"

namespace {

constexpr int kContentFontSize = 15;
constexpr double kContentMargins = 80;
constexpr double kPictureGap = 10;
constexpr double kTimeLine = 50;
constexpr double kShortestRow = 120;

}  // namespace

std::optional<std::vector<std::string>> splitPictureList(const model::Text& list) {
  if (!list || list->empty()) return std::nullopt;
  std::vector<std::string> paths;
  std::string::size_type start = 0;
  for (;;) {
    const auto comma = list->find(',', start);
    // Each pass takes the piece from start up to the next comma. For "a,,b" the pieces are "a", ""
    // and "b". For "a," the last piece is "" because start then equals the length and find returns
    // npos.
    paths.push_back(list->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return paths;
    start = comma + 1;
  }
}

std::string joinPicturePath(const std::string& list, const std::string& path) {
  return list.empty() ? path : list + "," + path;
}

double postRowHeight(const model::Text& content, std::size_t pictureCount) {
  const double width = platform::Screen::main().width();
  double text = 0;
  if (content && !content->empty()) {
    const platform::Size bounds{width - kContentMargins, static_cast<double>(std::numeric_limits<float>::max())};
    text = TextFrame::textStr(*content, kContentFontSize, bounds).height;
  }
  // This rounds up to whole rows of three: 1 to 3 pictures give 1 row, 4 give 2, and 0 give none.
  const auto pictureRows = static_cast<double>((pictureCount + 2) / 3);
  // On a 320-point screen with 4 pictures and no text: 0 + 2*10 + 2*(80-10) + 50 = 210.
  const double height = text + pictureRows * kPictureGap + pictureRows * (width * 0.25 - kPictureGap) + kTimeLine;
  return std::max(height, kShortestRow);
}

std::string pictureListOfUpload(const platform::Json& rows) {
  std::string list;
  if (!rows.is_array()) return list;
  for (const platform::Json& row : rows) {
    if (!row.is_object()) continue;
    const auto uri = row.find("uri");
    if (uri == row.end() || !uri->is_string() || uri->get_ref<const std::string&>().empty()) continue;
    list = joinPicturePath(list, uri->get<std::string>());
  }
  return list;
}
