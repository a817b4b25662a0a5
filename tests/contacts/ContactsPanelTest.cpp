// The contacts panels on the chat tab's first page: the panel of each role, its rows,
// and each row pushing its list with the tab bar hidden on the chat tab's stack.
#include <gtest/gtest.h>

#include <functional>

#include "ContactsKit.h"
#include "contacts/AddressBookView.h"
#include "contacts/StaffAddressBooks.h"
#include "contacts/StudentAddressBooks.h"
#include "controllers/Screen.h"

namespace {

using apptest::AppHarness;
using namespace contactstest;

// True when the screen's dynamic type is T or derives from it. Each instance serves as an IsScreen
// predicate.
template <class T>
bool is(const std::shared_ptr<platform::ViewController>& screen) {
  return std::dynamic_pointer_cast<T>(screen) != nullptr;
}

using IsScreen = std::function<bool(const std::shared_ptr<platform::ViewController>&)>;

// opens runs parallel to rows: opens[i] checks the screen that tapping rows[i] pushes. role only
// labels the trace.
struct RoleCase {
  const char* role;
  platform::Json record;
  std::vector<std::string> rows;
  std::vector<IsScreen> opens;
};

// Each role gets a fresh harness, so nothing cached or pushed carries over from the other case.
TEST(ContactsPanel, EachRoleSeesItsRowsAndEachRowPushesItsList) {
  const RoleCase cases[] = {
      {"teacher",
       apptest::teacherRecord(),
       {"检查是否安装", "同事", "家长", "园长"},
       {is<checkTeaViewController>, is<FriendViewController>, is<TalkTeaViewController>, is<TalkAllViewController>}},
      {"director",
       apptest::directorRecord(),
       {"检查是否安装", "同事", "家长"},
       {is<checkUpViewController>, is<FriendViewController>, is<TalkBigViewController>}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    AppHarness app;
    // The three lists are scripted as empty before the launch, so whichever list a row opens gets
    // an answer.
    for (const auto& path : {kStudentsPath, kTeachersPath, kDirectorsPath}) app.server().reply(path, rowsReply({}));
    auto chatTab = launchOnChatTab(app, c.record);
    auto panel = std::dynamic_pointer_cast<AddressBookView>(chatTab->contactsPage());
    ASSERT_TRUE(panel);
    // The panel is an AddressTeaBookView exactly when the record's roleType is not "2", and a
    // plain AddressBookView otherwise.
    EXPECT_EQ(c.record["roleType"] != "2", std::dynamic_pointer_cast<AddressTeaBookView>(panel) != nullptr);
    // The panel spans the screen's width and the height of the tab view's scroll view.
    EXPECT_EQ(panel->frame(), (platform::Rect{0, 0, platform::Screen::main().width(), chatTab->tabView->scr->frame().height()}));
    app.settle();
    EXPECT_EQ(app.rows(), c.rows);
    EXPECT_FALSE(panel->menu->isScrollEnabled());
    // No visible cell of the panel shows an image.
    for (const auto& cell : panel->menu->visibleCells()) EXPECT_FALSE(cell->imageView()->image());

    for (std::size_t row = 0; row < c.rows.size(); ++row) {
      SCOPED_TRACE(c.rows[row]);
      // The count is taken before the tap. The wait then needs at least one new request and no
      // HUD, which means the opened list has loaded.
      const std::size_t sent = app.server().requestCount();
      app.selectRow(c.rows[row]);
      app.settle();
      ASSERT_TRUE(app.runUntil([&] { return app.server().requestCount() > sent && !app.hud(); }));
      EXPECT_TRUE(c.opens[row](app.topScreen()));
      EXPECT_TRUE(app.topScreen()->hidesBottomBarWhenPushed());
      EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
      // Going back must return to the chat tab itself and show the tab bar again.
      app.tapLeftBarItem();
      app.settle();
      EXPECT_EQ(app.topScreen(), chatTab);
      EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());
    }
  }
}

}  // namespace
