// The address-book lists: pinyin sections with headers and no side index, each row
// opening its own record, the class picker, refusals and lost connections keeping the
// rows, and the staff lists opening private chats.
#include <gtest/gtest.h>

#include <functional>

#include "ContactsKit.h"
#include "contacts/ChatViewController.h"
#include "contacts/ParentPages.h"
#include "contacts/StaffAddressBooks.h"
#include "contacts/StudentAddressBooks.h"
#include "net/TRWeb.h"

namespace {

using apptest::AppHarness;
using namespace contactstest;
using platform::ScriptedReply;

// Ids 1 to 7 cover an empty name, a digit-led name, a Latin name and two 张三. The empty name and 3号
// both fall under "#". Both 张三 land in Z in reply order, so row {4, 1} is id 7.
const std::vector<platform::Json> kClassRows = {
    student("1", "张三"), student("2", "tom"), student("3", "李四"), student("4", "3号"),
    student("5", ""),     student("6", "王五"), student("7", "张三"),
};

TEST(AddressLists, TeachersClassBookOpensFromTheMeMenuInPinyinSections) {
  AppHarness app;
  // Late enough for the loading look to be seen.
  app.server().reply(kStudentsPath, rowsReply(kClassRows).after(std::chrono::milliseconds(150)));
  // The details page asks for parents; an empty list lets it settle.
  app.server().reply(kParentsPath, rowsReply({}));
  apptest::launchSignedIn(app, apptest::teacherRecord());
  app.tapTab("我的");
  app.selectRow("班级通讯录");
  app.settle();
  auto book = topAs<ClassAddressViewController>(app);
  EXPECT_EQ(app.title(), "班级通讯录");
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());
  // The 150 ms delay keeps the student request open here, so the loading toast is still up.
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在查询...");

  waitForReply(app, kStudentsPath, 1, [&] { return !book->indexArray.empty(); });
  // The request carries the class of the teacher record, 302, which the banner names 中一班.
  EXPECT_EQ(sentValues(app, kStudentsPath, "class_id"), (std::vector<std::string>{"302"}));
  EXPECT_FALSE(app.hud());
  EXPECT_EQ(book->classBanner->text(), "   中一班");
  EXPECT_EQ(book->classBanner->textColor(), platform::Color::orange()) << "the platform's, not the brand's";
  // The letters are sorted with "#" first. Each inner vector of LetterResultArr holds one
  // section's names in reply order.
  EXPECT_EQ(book->indexArray, (std::vector<std::string>{"#", "L", "T", "W", "Z"}));
  EXPECT_EQ(book->LetterResultArr,
            (std::vector<std::vector<std::string>>{{"", "3号"}, {"李四"}, {"tom"}, {"王五"}, {"张三", "张三"}}));
  EXPECT_TRUE(app.indexTitles().empty()) << "headers only, no index at the side";
  auto& table = *book->tab;
  // Rows are 45 points and section headers 10 points high. Section 4's header is a label that
  // reads "  Z".
  EXPECT_EQ(table.rectForRow({0, 0}).height(), 45);
  EXPECT_EQ(table.rectForHeaderInSection(0).height(), 10);
  auto header = std::dynamic_pointer_cast<platform::Label>(table.headerViewForSection(4));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->text(), "  Z");
  EXPECT_FALSE(table.bounces());

  // The second 张三 is the second record, not the first of that name.
  table.simulateTapRow({4, 1});
  app.settle();
  auto page = topAs<AddressDetailsViewController>(app);
  // The details page takes the tapped row's record, so it gets id 7 and its parents are asked for
  // with that id.
  EXPECT_EQ(page->student.student_id, "7");
  waitForReply(app, kParentsPath, 1, [&] { return !app.hud(); });
  EXPECT_EQ(sentValues(app, kParentsPath, "student_id"), (std::vector<std::string>{"7"}));
}

TEST(AddressLists, ARefusalOrALostConnectionKeepsTheRows) {
  AppHarness app;
  launchOnChatTab(app, apptest::teacherRecord());
  // The first reply loads one row, and each case below takes one of the two later replies.
  app.server().replies(kStudentsPath, {rowsReply({student("1", "张三")}),
                                       ScriptedReply::json(apptest::failureReply("班级不存在")),
                                       ScriptedReply::dropped()});
  auto list = std::make_shared<TalkTeaViewController>();
  pushOnChatTab(app, list);
  EXPECT_FALSE(app.hud()) << "this list shows no loading look";
  waitForReply(app, kStudentsPath, 1, [&] { return list->indexArray.size() == 1; });

  const struct {
    const char* toast;
  } cases[] = {{"班级不存在"}, {"连接超时,请稍后再试"}};
  std::size_t sent = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    // Asks again directly. `sent` grows by one per case, so each wait is for that case's own
    // request.
    list->requestList();
    waitForReply(app, kStudentsPath, ++sent, [&] { return app.hud().has_value(); });
    EXPECT_EQ(app.hud()->text, c.toast);
    // A refusal or a dropped connection leaves the rows loaded earlier.
    EXPECT_EQ(app.rows(), (std::vector<std::string>{"张三"}));
    // Lets the toast's second pass, so the next case's HUD can only be its own toast.
    app.advance(1000);
  }
}

TEST(AddressLists, ListsWithoutALoadingLookStillHideTheHudOnSuccess) {
  const struct {
    const char* name;
    platform::Json record;
    std::function<std::shared_ptr<AddressListViewController>()> make;
  } cases[] = {
      {"teacher", apptest::teacherRecord(), [] { return std::make_shared<TalkTeaViewController>(); }},
      {"director", apptest::directorRecord(), [] { return std::make_shared<TalkBigViewController>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app;
    launchOnChatTab(app, c.record);
    // The refusal raises a toast. The success that follows must hide it, though neither list shows
    // a loading look.
    app.server().replies(kStudentsPath, {ScriptedReply::json(apptest::failureReply("班级不存在")),
                                         rowsReply({student("1", "张三")})});
    auto list = c.make();
    pushOnChatTab(app, list);
    waitForReply(app, kStudentsPath, 1, [&] { return app.hud().has_value(); });
    EXPECT_EQ(app.hud()->text, "班级不存在");
    // The toast's second has not passed: only the good reply can have hidden it.
    list->requestList();
    waitForReply(app, kStudentsPath, 2, [&] { return !list->indexArray.empty(); });
    EXPECT_FALSE(app.hud());
  }
}

TEST(AddressLists, TeacherListsOfASessionWithoutAClassAskWithoutOne) {
  platform::Json withNull = apptest::teacherRecord();
  withNull["class_id"] = nullptr;
  platform::Json without = apptest::teacherRecord();
  without.erase("class_id");
  const struct {
    const char* name;
    platform::Json record;
  } sessions[] = {{"class_id null", withNull}, {"no class_id", without}};
  // Three teacher lists, each pushed, awaited and popped in turn, all under a session whose class
  // is null or absent.
  const std::function<std::shared_ptr<AddressListViewController>()> makers[] = {
      [] { return std::make_shared<TalkTeaViewController>(); },
      [] { return std::make_shared<checkTeaViewController>(); },
      [] { return std::make_shared<ClassAddressViewController>(); },
  };
  for (const auto& session : sessions) {
    SCOPED_TRACE(session.name);
    AppHarness app;
    launchOnChatTab(app, session.record);
    app.server().reply(kStudentsPath, rowsReply({}));
    std::size_t sent = 0;
    for (const auto& make : makers) {
      pushOnChatTab(app, make());
      // Waiting for the reply and the HUD to clear before going back keeps each list's request
      // counted before the next list opens.
      waitForReply(app, kStudentsPath, ++sent, [&] { return !app.hud(); });
      app.tapLeftBarItem();
      app.settle();
    }
    EXPECT_EQ(sentValues(app, kStudentsPath, "class_id"), (std::vector<std::string>{"<none>", "<none>", "<none>"}));
  }
}

TEST(AddressLists, DirectorPicksAClassAndAnOvertakenReplyIsDropped) {
  AppHarness app;
  launchOnChatTab(app, apptest::directorRecord());
  // The first class's reply is held back until the picked class's has been shown.
  app.server().replies(kStudentsPath,
                       {rowsReply({student("1", "王小一")}).heldAfter(0), rowsReply({student("3", "李大一")})});
  app.server().reply(kParentsPath, rowsReply({}));
  auto list = std::make_shared<checkUpViewController>();
  pushOnChatTab(app, list);
  ASSERT_TRUE(list->pushView);
  // The bar starts on the first class, 小一班, whose id 301 the first request carries.
  EXPECT_EQ(list->pushView->labelArray[0]->text(), "小一班");

  ASSERT_TRUE(app.waitForRequests(kStudentsPath, 1));
  // Under the loading look: the bar's callbacks stand for the taps.
  list->PushOnClick(0, *list->pushView);
  ASSERT_TRUE(list->pushView->pop);
  // The class list opens 108 points down, full width and one third of the 667-point height.
  EXPECT_EQ(list->pushView->pop->contentView->frame(), (platform::Rect{0, 108, 375, 667.0 / 3}));
  // Row 2 is the third class, so the second request carries 303.
  list->tableViewDidSeleRoM(2, *list->pushView);
  ASSERT_TRUE(app.waitForRequests(kStudentsPath, 2));
  EXPECT_EQ(sentValues(app, kStudentsPath, "class_id"), (std::vector<std::string>{"301", "303"}));
  ASSERT_TRUE(app.runUntil([&] { return !list->indexArray.empty(); }));
  EXPECT_EQ(list->indexArray, std::vector<std::string>{"L"});
  // The late reply arrives and changes nothing.
  app.server().releaseHeldReplies();
  // Waits until no reply is outstanding, so the released reply for 301 has been handled before the
  // rows are checked.
  ASSERT_TRUE(app.runUntil([] { return TRWeb::share().repliesAwaited() == 0; }));
  EXPECT_FALSE(app.hud());
  EXPECT_EQ(list->LetterResultArr, (std::vector<std::vector<std::string>>{{"李大一"}}));

  list->tab->simulateTapRow({0, 0});
  app.settle();
  // Tapping the row opens the check-up page for the picked class's student, id 3.
  EXPECT_EQ(topAs<CheckUpMoreViewController>(app)->student.student_id, "3");
  waitForReply(app, kParentsPath, 1, [&] { return !app.hud(); });
}

TEST(AddressLists, APickIsTheClassTheBarOfferedThoughTheClassListWasLoadedAgainMeanwhile) {
  AppHarness app;
  launchOnChatTab(app, apptest::directorRecord());
  app.server().reply(kStudentsPath, rowsReply({}));
  auto list = std::make_shared<checkUpViewController>();
  pushOnChatTab(app, list);
  ASSERT_TRUE(app.waitForRequests(kStudentsPath, 1));
  ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));

  app.tap("小一班");
  // Drops the first class while the bar's list is open. A pick taken by index would now find 303
  // at row 1. The request still carries 302, the class the bar offered.
  app.app().session().setClasses({app.app().classArray.begin() + 1, app.app().classArray.end()});
  app.server().reply(kStudentsPath, rowsReply({student("2", "周一")}));
  app.selectRow("中一班");
  ASSERT_TRUE(app.waitForRequests(kStudentsPath, 2));
  EXPECT_EQ(sentValues(app, kStudentsPath, "class_id"), (std::vector<std::string>{"301", "302"}));
  EXPECT_EQ(list->pushView->labelArray[0]->text(), "中一班");
  ASSERT_TRUE(app.runUntil([&] { return !list->indexArray.empty(); }));
}

TEST(AddressLists, ADirectorWithoutClassesAsksWithoutAClass) {
  AppHarness app;
  apptest::launchSignedIn(app, apptest::directorRecord());
  app.tapTab("通讯录");
  app.server().reply(kStudentsPath, rowsReply({}));
  auto list = std::make_shared<TalkBigViewController>();
  pushOnChatTab(app, list);
  // With no classes the bar reads 班级, the request carries no class_id and the table has no
  // sections.
  EXPECT_EQ(list->pushView->labelArray[0]->text(), "班级");
  ASSERT_TRUE(app.waitForRequests(kStudentsPath, 1));
  EXPECT_EQ(sentValues(app, kStudentsPath, "class_id"), std::vector<std::string>{"<none>"});
  app.settle();
  ASSERT_TRUE(app.runUntil([&] { return !app.hud(); }));
  EXPECT_EQ(list->tab->numberOfSections(), 0);
}

TEST(AddressLists, StaffListsOpenAPrivateChatWithThePersonTapped) {
  AppHarness app;
  launchOnChatTab(app, apptest::teacherRecord());
  // Two teachers share a name, so opening the chat with 1003 shows the row decides, not the name.
  app.server().reply(kTeachersPath, rowsReply({{{"teacher_id", "1002"}, {"teacher_name", "周美玲"}},
                                               {{"teacher_id", "1003"}, {"teacher_name", "周美玲"}}}));
  app.server().reply(kDirectorsPath, rowsReply({{{"directer_id", "2001"}, {"directer_name", "陈淑兰"}}}));

  struct Case {
    std::shared_ptr<AddressListViewController> list;
    std::string path;
    platform::IndexPath row;
    const char* target;
    const char* name;
  };
  const Case cases[] = {
      {std::make_shared<FriendViewController>(), kTeachersPath, {0, 1}, "1003", "周美玲"},
      {std::make_shared<TalkAllViewController>(), kDirectorsPath, {0, 0}, "2001", "陈淑兰"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    pushOnChatTab(app, c.list);
    EXPECT_EQ(app.title(), "学校通讯录");
    waitForReply(app, c.path, 1, [&] { return !c.list->indexArray.empty(); });
    c.list->tab->simulateTapRow(c.row);
    app.settle();
    auto chat = topAs<ChatViewController>(app);
    // Conversation type 1 is the private chat. Going back twice returns from the chat and then
    // from the list, so the next case pushes onto the chat tab's root.
    EXPECT_EQ(chat->conversationType, 1);
    EXPECT_EQ(chat->targetId, c.target);
    EXPECT_EQ(chat->userName, c.name);
    EXPECT_EQ(app.title(), c.name);
    app.tapLeftBarItem();
    app.settle();
    app.tapLeftBarItem();
    app.settle();
  }
  EXPECT_EQ(sentValues(app, kTeachersPath, "class_id"), std::vector<std::string>{"<none>"});
  // The teacher list is asked for without a class, and the director list with the record's
  // kindergarten, 101.
  EXPECT_EQ(sentValues(app, kDirectorsPath, "kindergarten_id"), std::vector<std::string>{"101"});
}

}  // namespace
