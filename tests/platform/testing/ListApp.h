#pragma once
// A small app of the tests' own for lists and gestures: one navigation stack whose
// root, "名单", is a plain table of names in sections, one per letter.
//
// - The index beside the table gives the sections' letters.
// - Each cell (reuse identifier "name") shows the name and loads the picture
//   "http://pictures.test/NAME.png"; the screen logs every cell it is asked for and
//   keeps track of the cells it made.
// - Every row can be deleted; the delete button reads "删除". Deleting removes the
//   name.
// - Pulling down refreshes: a second later "新同学" is first in the first section.
//   Pulling up loads more: a second later five more names end the last section.
//   Each then ends its refreshing.
// - Holding a row for 0.8 s opens the alert "长按" with the row's name (button "好").
// - The table's header view is the label "按住说话" (test id "talk"): holding it for
//   0.5 s and letting go makes it read "录好了".
// - "图片" on the right opens "图片": the picture "photo" (test id "picture") in a
//   scroll view that zooms from 1 to 3; a double tap toggles between the two.

#include <memory>
#include <string>
#include <vector>

#include "controllers/Application.h"
#include "controllers/Window.h"
#include "views/IndexPath.h"

namespace platform::testing {

struct NameSection {
  std::string letter;
  std::vector<std::string> names;
};

// `count` sections from A on, each with `perSection` names: A1, A2, ..., B1, ...
std::vector<NameSection> lettered(int count, int perSection);

class RosterScreen;
class PictureScreen;

class ListApp : public ApplicationDelegate {
 public:
  explicit ListApp(std::vector<NameSection> sections) : sections_(std::move(sections)) {}

  bool didFinishLaunching() override;

  // The cells the roster asked for, in order.
  const std::vector<IndexPath>& asked() const;
  void clearAsked();
  // The cells the roster made that are still alive (shown or pooled).
  int liveCells() const;

 private:
  std::vector<NameSection> sections_;
  std::shared_ptr<Window> window_;
  std::shared_ptr<RosterScreen> roster_;
};

}  // namespace platform::testing
