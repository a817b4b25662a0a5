/*
 * Joins and splits comma-separated label lists, and keeps a teacher's label choice as positions in
 * the order they were chosen.
 */
#include "classnews/EvaluationLabels.h"

#include <algorithm>

namespace classnews {

std::string joinLabelList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += ",";
    list += names[i];
  }
  return list;
}

std::vector<std::string> splitLabelList(const std::string& list) {
  std::vector<std::string> names;
  // Without this return, "" would split into one empty name, because find gives npos and substr(0,
  // npos) is "".
  if (list.empty()) return names;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // A doubled or trailing comma yields an empty name: "a,,b" gives "a", "", "b", and "a," gives
    // "a", "".
    names.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

bool LabelChoice::toggle(std::size_t position) {
  const auto found = std::find(positions_.begin(), positions_.end(), position);
  if (found != positions_.end()) {
    positions_.erase(found);
    return false;
  }
  positions_.push_back(position);
  return true;
}

bool LabelChoice::isChosen(std::size_t position) const {
  return std::find(positions_.begin(), positions_.end(), position) != positions_.end();
}

std::vector<std::string> LabelChoice::names(const std::vector<std::string>& labelNames) const {
  std::vector<std::string> chosen;
  for (std::size_t position : positions_) {
    // For positions {2, 0} over {"x", "y", "z"} this gives "z", "x"; a position of 3 or more would
    // be skipped.
    if (position < labelNames.size()) chosen.push_back(labelNames[position]);
  }
  return chosen;
}

}  // namespace classnews
