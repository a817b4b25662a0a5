// The parents pages of a student: kinship and names, the chat with the parent tapped,
// the installation marks and the chat-user cache rows, the dial button, and the toasts
// of a refusal and a lost connection.
#include <gtest/gtest.h>

#include "ContactsKit.h"
#include "contacts/ChatViewController.h"
#include "contacts/ParentCells.h"
#include "contacts/ParentPages.h"
#include "controllers/Application.h"
#include "model/AllUserInfo.h"

namespace {

using apptest::AppHarness;
using namespace contactstest;
using platform::ScriptedReply;

// Its id "50201" is the student_id the parents request must carry.
TRStduent theStudent() {
  TRStduent s;
  s.student_id = "50201";
  s.student_name = "黄俊熙";
  return s;
}

// The earlier count lets a second visit wait for its own request rather than the first one. It is
// done when no HUD is shown or the HUD is a text toast, so a refusal also ends the wait.
template <class Page>
std::shared_ptr<Page> openParents(AppHarness& app) {
  auto page = std::make_shared<Page>();
  page->student = theStudent();
  const std::size_t sent = app.server().requestsTo(kParentsPath).size();
  pushOnChatTab(app, page);
  waitForReply(app, kParentsPath, sent + 1,
               [&] { return !app.hud() || app.hud()->mode == platform::HUDMode::text; });
  return page;
}

// Reads row `row` of section 0. The result is null when that row has no cell on screen or the cell
// is not a Cell.
template <class Cell>
std::shared_ptr<Cell> cellAt(ParentsPageViewController& page, int row) {
  return std::dynamic_pointer_cast<Cell>(page.tableView->cellForRow({0, row}));
}

TEST(ParentsPages, TalkPageListsKinshipAndOpensAChatWithTheParentTapped) {
  AppHarness app;
  launchOnChatTab(app, apptest::teacherRecord());
  // Scripted after the launch but before the push, so only the page's request uses it.
  app.server().reply(kParentsPath, rowsReply({parent("70001", "王芳", "2", "13500000001"),
                                              parent("70002", "王芳", "6", "13500000002"),
                                              parent("70003", "黄建国", "9", "13500000003")}));
  auto page = openParents<talkViewController>(app);
  EXPECT_EQ(app.title(), "学生通讯录");
  EXPECT_EQ(page->titleLabel->text(), "   黄俊熙");
  EXPECT_EQ(sentValues(app, kParentsPath, "student_id"), std::vector<std::string>{"50201"});
  ASSERT_EQ(page->tableView->numberOfRows(0), 3);
  EXPECT_EQ(page->tableView->rectForRow({0, 0}).height(), 92);
  // Role codes "2", "6" and "9" give these words through NickName. Code 9 has no word, so its row
  // shows "".
  const char* kinship[] = {"妈妈", "外婆", ""};
  for (int row = 0; row < 3; ++row) {
    auto cell = cellAt<AddrBookTableViewCell>(*page, row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nickName->text(), kinship[row]);
    EXPECT_TRUE(cell->rightBtn->isHidden());
  }
  // The image URL is the server's base URL followed by the relative parent_face.
  EXPECT_EQ(cellAt<AddrBookTableViewCell>(*page, 0)->headImage->imageURL(),
            app.server().baseURL() + "upload/face/p70001.jpg");

  // Two parents of one name: the second row is the second parent.
  page->tableView->simulateTapRow({0, 1});
  app.settle();
  auto chat = topAs<ChatViewController>(app);
  EXPECT_EQ(chat->targetId, "70002");
  EXPECT_EQ(app.title(), "王芳");
}

TEST(ParentsPages, InstallationCheckMarksSignInsAndRemembersEachParentOnce) {
  AppHarness app;
  launchOnChatTab(app, apptest::teacherRecord());
  // An empty last_login_time gives the "dui" mark. A missing key and a set time both give "dui2".
  platform::Json neverSignedIn = parent("70001", "王芳", "2", "13500000001", "");
  platform::Json withoutTheKey = parent("70002", "黄建国", "1", "13500000002");
  withoutTheKey.erase("last_login_time");
  platform::Json renamed = neverSignedIn;
  renamed["parent_name"] = "王芳芳";
  // The replies are used in order: the first visit gets three parents, the second gets only the
  // renamed one and the one without the key.
  app.server().replies(kParentsPath,
                       {rowsReply({neverSignedIn, withoutTheKey, parent("70003", "黄德福", "3", "13500000003")}),
                        rowsReply({renamed, withoutTheKey})});

  auto page = openParents<CheckUpMoreViewController>(app);
  EXPECT_EQ(app.title(), "检查安装");
  EXPECT_FALSE(page->tableView->bounces());
  const char* marks[] = {"dui", "dui2", "dui2"};
  for (int row = 0; row < 3; ++row) {
    auto cell = cellAt<AddrBookTableViewCell>(*page, row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->rightBtn->backgroundImage(platform::kControlStateNormal), platform::Image::named(marks[row]));
    EXPECT_FALSE(cell->isUserInteractionEnabled());
  }
  // The cache is written asynchronously, so the test runs until all three parents are stored.
  ASSERT_TRUE(app.runUntil([&] { return app.app().store().findAll<AllUserInfo>().size() == 3; }));

  app.tapLeftBarItem();
  app.settle();
  openParents<CheckUpMoreViewController>(app);
  // After the second visit there are still three rows. 70001 is renamed in place rather than added
  // again, and 70003 stays even though the reply left it out.
  ASSERT_TRUE(app.runUntil([&] {
    auto rows = app.app().store().findAll<AllUserInfo>();
    return rows.size() == 3 && rows[0].name == "王芳芳";
  })) << "the second visit updates the stored rows";
  const auto rows = app.app().store().findAll<AllUserInfo>();
  EXPECT_EQ(rows[0].ID, "70001");
  // The face is stored as the relative path the server sent.
  EXPECT_EQ(rows[0].face_url, "upload/face/p70001.jpg");
  EXPECT_EQ(rows[1].ID, "70002");
  EXPECT_EQ(rows[1].name, "黄建国");
  EXPECT_EQ(rows[2].ID, "70003");
}

TEST(ParentsPages, DialButtonCallsThatRowsParentWithTheNumberEscaped) {
  AppHarness app;
  launchOnChatTab(app, apptest::teacherRecord());
  app.server().reply(kParentsPath, rowsReply({parent("1", "王芳", "2", "13500000001"),
                                              parent("2", "黄建国", "1", "13500000002"),
                                              parent("3", "黄德福", "3", "+86 135&0003")}));
  auto page = openParents<AddressDetailsViewController>(app);
  EXPECT_EQ(app.title(), "班级通讯录");
  EXPECT_EQ(page->tableView->rectForRow({0, 0}).height(), 75);
  auto third = cellAt<AddressDetailsTableViewCell>(*page, 2);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->Parent->text(), "爷爷");
  EXPECT_EQ(third->phoneNumber->text(), "+86 135&0003");
  EXPECT_EQ(third->homeAddress->text(), "滨江花园5幢");

  const auto before = platform::Application::shared().openedURLs().size();
  // The "拨打" button is searched only within the row showing 黄德福, so it is the third row's button.
  app.tap(platform::reader::Locator::withText("拨打").within(platform::reader::Locator::withText("黄德福")));
  const auto& opened = platform::Application::shared().openedURLs();
  ASSERT_EQ(opened.size(), before + 1);
  // The number is percent-encoded: "+" becomes %2B, the space %20 and "&" %26.
  EXPECT_EQ(opened.back(), "tel:%2B86%20135%260003");
}

TEST(ParentsPages, ARefusalOrALostConnectionLeavesTheListEmpty) {
  const struct {
    ScriptedReply reply;
    const char* toast;
  } cases[] = {
      {ScriptedReply::json(apptest::failureReply("学生不存在")), "学生不存在"},
      {ScriptedReply::dropped(), "连接超时,请稍后再试"},
  };
  // A fresh harness for each case, so the second toast cannot be left over from the first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    AppHarness app;
    launchOnChatTab(app, apptest::teacherRecord());
    app.server().reply(kParentsPath, c.reply);
    auto page = openParents<talkViewController>(app);
    // openParents stopped on the text HUD, so the toast is still showing here.
    ASSERT_TRUE(app.hud());
    EXPECT_EQ(app.hud()->text, c.toast);
    EXPECT_EQ(page->tableView->numberOfRows(0), 0);
    app.advance(1000);
  }
}

}  // namespace
