#pragma once
// The label list of an evaluation: the names of the labels given, joined by a single
// "," with no spaces and no leading or trailing comma ("" for none). A comma inside a
// name is not escaped, so reading splits it into two names.
//
// The teacher chooses labels by their position in the server's list, so two labels
// that share a name are two choices; the names go out in the order they were chosen,
// and a label chosen, dropped and chosen again moves to the end.

#include <cstddef>
#include <string>
#include <vector>

namespace classnews {

// The names joined by ",".
std::string joinLabelList(const std::vector<std::string>& names);
// The names of a stored list, in the order they stand; none for "".
std::vector<std::string> splitLabelList(const std::string& list);

class LabelChoice {
 public:
  // Chooses the label at `position`, or drops it when it is chosen; true when it is
  // chosen now.
  bool toggle(std::size_t position);
  bool isChosen(std::size_t position) const;
  // The positions in the order they were chosen.
  const std::vector<std::size_t>& positions() const { return positions_; }
  // The chosen labels' names (taken from `names`, the list by position) in the order
  // they were chosen; a position past the list is left out.
  std::vector<std::string> names(const std::vector<std::string>& labelNames) const;

 private:
  std::vector<std::size_t> positions_;
};

}  // namespace classnews
