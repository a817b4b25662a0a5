#pragma once
// What the notice lists share: the two pages under a segmented header, the compose
// item on the bar, and the composer of the signed-in user's role.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewController.h"
#include "ui/ThreeBtn_zq.h"
#include "views/TableView.h"

// The right bar item: the picture "xiugai" tinted white, running `action`.
void addComposeItem(platform::ViewController& screen, std::function<void()> action);

// Pushes over `opener` the notice composer of the signed-in role: the teacher's for
// roleType "2", else the director's. `reload` runs after a successful send.
void pushNoticeComposer(platform::ViewController& opener, std::function<void()> reload);

// The segmented header with `titles` (two of them) over the whole of `screen`'s view
// below the bar, and a table on each page, tagged with its page and answered by
// `screen`; each with an empty footer so no lines show below the last row.
struct TwoPages {
  std::shared_ptr<ThreeBtn_zq> header;
  std::shared_ptr<platform::TableView> left;
  std::shared_ptr<platform::TableView> right;
};
template <class Screen>
TwoPages addTwoPages(Screen& screen, const std::vector<std::string>& titles, const std::string& testId) {
  auto self = screen.template sharedThis<Screen>();
  return addTwoPages(screen, titles, testId, std::static_pointer_cast<platform::TableViewDataSource>(self),
                     std::static_pointer_cast<platform::TableViewDelegate>(self));
}
TwoPages addTwoPages(platform::ViewController& screen, const std::vector<std::string>& titles,
                     const std::string& testId, const std::shared_ptr<platform::TableViewDataSource>& source,
                     const std::shared_ptr<platform::TableViewDelegate>& delegate);
