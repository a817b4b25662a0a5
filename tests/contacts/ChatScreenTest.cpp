// The conversation screen: the senders' names, the text colours by direction, the kit's
// input bar, the keyboard manager kept off while the screen exists and the tab bar; a
// sent message's marks and an answer over a relay on the FakeServer, the alert muted
// while the conversation shows, and sign-out leaving the relay.
#include <gtest/gtest.h>

#include "ContactsKit.h"
#include "contacts/ChatViewController.h"
#include "controllers/KeyboardManager.h"
#include "kits/IMKit.h"
#include "model/AllUserInfo.h"

namespace {

using apptest::AppHarness;
using namespace contactstest;
using platform::IMChatMessage;
using platform::IMMessageDirection;
using platform::IMMessageKind;

// Fills only kind, direction, sender and text, and leaves every other field at its default.
IMChatMessage message(IMMessageKind kind, IMMessageDirection direction, const std::string& sender,
                      const std::string& text) {
  IMChatMessage m;
  m.kind = kind;
  m.direction = direction;
  m.senderUserId = sender;
  m.text = text;
  return m;
}

// True only when all three settings are on; with keyboardManagerOff, a half-on state fails both
// checks.
bool keyboardManagerOn() {
  const auto& manager = platform::KeyboardManager::shared();
  return manager.isEnabled() && manager.shouldResignOnTouchOutside() && manager.isAutoToolbarEnabled();
}
bool keyboardManagerOff() {
  const auto& manager = platform::KeyboardManager::shared();
  return !manager.isEnabled() && !manager.shouldResignOnTouchOutside() && !manager.isAutoToolbarEnabled();
}

TEST(ChatScreen, ShowsSendersAndColoursTextMessagesByDirection) {
  AppHarness app;
  launchOnChatTab(app, apptest::teacherRecord());
  platform::IMKit::shared().waitUntilIdle();  // the launch's connect has answered on the kit's thread
  // With 王芳 in the kit's cache, the received rows are named without a lookup.
  platform::IMKit::shared().refreshUserInfoCache({"70001", "王芳", ""}, "70001");
  auto chat = ChatViewController::privateChat("70001", "王芳");
  pushOnChatTab(app, chat);
  EXPECT_EQ(app.title(), "王芳");
  EXPECT_EQ(app.barItems(platform::reader::BarSide::left), std::vector<std::string>{"fanhui"});
  EXPECT_TRUE(app.app().myTabar->tabBar()->isHidden());

  chat->receiveMessage(message(IMMessageKind::text, IMMessageDirection::receive, "70001", "老师好"));
  chat->receiveMessage(message(IMMessageKind::image, IMMessageDirection::receive, "70001", "[图片]"));
  app.type("输入消息", "您好,孩子今天很乖");
  app.tap("发送");
  app.settle();
  // The kit logs the send with the conversation type 1, the partner's id and the text as typed.
  EXPECT_EQ(platform::IMKit::shared().callTexts().back(), "sendMessage(1,70001,您好,孩子今天很乖)");

  const auto rows = app.rows();
  ASSERT_EQ(rows.size(), 3u) << app.screenText();
  EXPECT_NE(rows[0].find("王芳"), std::string::npos);
  EXPECT_NE(rows[0].find("老师好"), std::string::npos);

  auto& list = *chat->conversationMessageCollectionView();
  auto colourOf = [&](int row) {
    auto cell = std::dynamic_pointer_cast<platform::IMMessageCell>(list.cellForRow({0, row}));
    // A missing cell, or one of another type, yields a colour that none of the expectations use,
    // so the check fails rather than dereferencing null.
    return cell ? cell->messageLabel->textColor() : platform::Color::rgb(1, 2, 3);
  };
  // A received text is grey (112,112,112), a picture keeps black and the sent text is white.
  EXPECT_EQ(colourOf(0), platform::Color::rgb(112, 112, 112));
  EXPECT_EQ(colourOf(1), platform::Color::rgb(0, 0, 0)) << "a picture keeps the kit's look";
  EXPECT_EQ(colourOf(2), platform::Color::white());
}

// A sender the kit holds no entry for: one the app's store knows is named at once, as
// the conversation list names it; an unknown one shows by id until the chat users'
// lookup answers, and then by name.
TEST(ChatScreen, ASenderNotYetInTheKitsCacheIsAskedForAndRedrawnWhenTheAnswerComes) {
  AppHarness app;
  // 70005 is saved to the app's store before launch, so its name is known without asking the
  // server.
  AllUserInfo known;
  known.user_id = "70005";
  known.user_name = "王丽华";
  app.saveChatUsers({known});
  app.server().reply("/Messaging_selectNoReadList.do",
                     rowsReply({{{"user_id", "2001"}, {"user_name", "黄建国"}, {"user_face", ""}}}));
  launchOnChatTab(app, apptest::teacherRecord());
  auto chat = ChatViewController::privateChat("2001", "黄建国");
  pushOnChatTab(app, chat);
  auto& kit = platform::IMKit::shared();
  // Both messages belong to the conversation with 2001: the first is sent by 70005, whom only the
  // store knows, and the second by 2001, whom the kit has no entry for.
  kit.deliverMessage({platform::IMConversation::privateChat, "2001", "70005", "老师好"});
  kit.deliverMessage({platform::IMConversation::privateChat, "2001", "2001", "在吗"});
  kit.waitUntilIdle();
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 2; })) << app.screenText();
  EXPECT_NE(app.rows()[0].find("王丽华"), std::string::npos) << app.rows()[0];
  // The second row may show the id 2001 at first, so the test waits until the lookup's answer has
  // redrawn it with the name.
  ASSERT_TRUE(app.runUntil([&] { return app.rows()[1].find("黄建国") != std::string::npos; }))
      << app.screenText();
  EXPECT_EQ(app.rows()[1].find("2001"), std::string::npos) << app.rows()[1];
  // No user_id value sent to the lookup endpoint may contain 70005.
  for (const auto& asked : sentValues(app, "/Messaging_selectNoReadList.do", "user_id")) {
    EXPECT_EQ(asked.find("70005"), std::string::npos) << "a user the store knows is not looked up";
  }
}

TEST(ChatScreen, KeepsTheKeyboardManagerOffUntilItIsGone) {
  AppHarness app;
  launchOnChatTab(app, apptest::teacherRecord());
  ASSERT_TRUE(keyboardManagerOn());
  {
    auto chat = ChatViewController::privateChat("1002", "周美玲");
    pushOnChatTab(app, chat);
    EXPECT_TRUE(keyboardManagerOff());
    pushOnChatTab(app, std::make_shared<platform::ViewController>());
    EXPECT_TRUE(keyboardManagerOff()) << "also under a screen pushed over the conversation";
    // Pops without animation back to the list, which shows the tab bar again.
    app.topScreen()->navigationController()->popToRootViewController(false);
    app.settle();
    EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());
  }
  // Waits instead of checking at once, since the manager is turned back on only when the screen
  // has gone, which may take a turn of the run loop.
  ASSERT_TRUE(app.runUntil([] { return keyboardManagerOn(); }));
}

TEST(ChatScreen, KeepsTheDraftOfAConversationLeft) {
  AppHarness app;
  launchOnChatTab(app, apptest::teacherRecord());
  auto chat = ChatViewController::privateChat("1002", "周美玲");
  pushOnChatTab(app, chat);
  // The spaces around the text are expected to be trimmed from the saved draft.
  app.type("输入消息", "  明天见 ");
  app.tapLeftBarItem();
  app.settle();
  // Leaving by the left bar item stores the draft under conversation type 1 and the partner's id.
  EXPECT_EQ(platform::IMKit::shared().draft(1, "1002"), "明天见");

  auto again = ChatViewController::privateChat("1002", "周美玲");
  pushOnChatTab(app, again);
  EXPECT_EQ(again->inputTextField()->text(), "明天见");
  // Opening the conversation again puts the draft back in the field and empties the stored one.
  EXPECT_EQ(platform::IMKit::shared().draft(1, "1002"), "");
}

// The app connected to a relay on the FakeServer, polled every 50 ms; a send that gets
// no answer is tried once more, at once.
void connectToRelay(AppHarness& app) {
  app.server().reply("/relay/connect", platform::ScriptedReply::json(R"({"userId":"1001"})"));
  app.server().reply("/relay/poll", platform::ScriptedReply::json(R"({"messages":[]})").after(std::chrono::milliseconds(50)));
  // keptIn is left empty, and a single retry delay of zero means a send with no answer is tried
  // exactly once more, at once.
  platform::IMKit::shared().setRelayURL(app.server().baseURL() + "relay/",
                                        {.keptIn = {}, .sendRetryDelays = {std::chrono::milliseconds(0)}});
  launchOnChatTab(app, apptest::teacherRecord());
  // Every relay test starts only once the kit reports it is connected.
  ASSERT_TRUE(app.runUntil(
      [] { return platform::IMKit::shared().connectionStatus() == platform::IMConnectionStatus::connected; }));
}

// The relay's next poll answers one text from `sender`, then polls go quiet again.
void relayAnswers(AppHarness& app, std::int64_t seq, const std::string& sender, const std::string& text) {
  // seq numbers each answer, and the tests pass 1 and then 2. Target and sender are both the
  // partner, as in a private chat.
  const platform::Json message = {{"seq", seq}, {"type", 1}, {"target", sender}, {"sender", sender},
                                  {"kind", "text"}, {"text", text}};
  // The replies are queued: the next poll gets the message, and the polls after it get empty
  // lists, each 50 ms late.
  app.server().replies("/relay/poll",
                       {platform::ScriptedReply::json(platform::Json{{"messages", {message}}}.dump()),
                        platform::ScriptedReply::json(R"({"messages":[]})").after(std::chrono::milliseconds(50))});
}

// False when there are no rows or the last row lacks the text; otherwise true only when the mark's
// presence matches marked.
bool lastRowReads(AppHarness& app, const std::string& text, bool marked, const std::string& mark) {
  const auto rows = app.rows();
  if (rows.empty() || rows.back().find(text) == std::string::npos) return false;
  return (rows.back().find(mark) != std::string::npos) == marked;
}

TEST(ChatScreen, ASentMessageIsMarkedUntilTheRelayTakesItAndTheAnswerComesIn) {
  AppHarness app;
  connectToRelay(app);
  // The send is answered 300 ms late, so right after settle the row still shows "发送中".
  app.server().reply("/relay/send", platform::ScriptedReply::json(R"({"sentTime":1797062400000})")
                                        .after(std::chrono::milliseconds(300)));
  auto chat = ChatViewController::privateChat("70017", "黄建国");
  pushOnChatTab(app, chat);
  app.type("输入消息", "好的,午睡时我会多留意");
  app.tap("发送");
  app.settle();
  EXPECT_TRUE(lastRowReads(app, "好的,午睡时我会多留意", true, "发送中")) << app.screenText();
  ASSERT_TRUE(app.runUntil([&] { return lastRowReads(app, "好的,午睡时我会多留意", false, "发送中"); }))
      << app.screenText();
  EXPECT_EQ(app.server().requestsTo("/relay/send").at(0).formValue("text"), "好的,午睡时我会多留意");

  relayAnswers(app, 1, "70017", "收到,谢谢老师!");
  // The mark "发送" covers both "发送中" and "发送失败", so a received row must show neither.
  ASSERT_TRUE(app.runUntil([&] { return lastRowReads(app, "收到,谢谢老师!", false, "发送"); })) << app.screenText();
  auto& kit = platform::IMKit::shared();
  EXPECT_EQ(kit.unreadCount({platform::IMConversation::privateChat}), 0) << "read while shown";
  EXPECT_TRUE(kit.alertsRung().empty()) << "the open conversation rings no alert";

  app.tapLeftBarItem();
  app.settle();
  relayAnswers(app, 2, "70017", "老师辛苦了");
  // Exactly one alert is expected, given as conversation type and partner id.
  ASSERT_TRUE(app.runUntil([&] { return kit.alertsRung() == std::vector<std::string>{"1,70017"}; }))
      << "once left, the conversation rings again";
}

TEST(ChatScreen, AMessageTheRelayCannotTakeIsMarkedFailed) {
  AppHarness app;
  connectToRelay(app);
  // The dropped reply leaves the first send and its one retry unanswered, which ends with the row
  // marked failed.
  app.server().reply("/relay/send", platform::ScriptedReply::dropped());
  pushOnChatTab(app, ChatViewController::privateChat("70017", "黄建国"));
  app.type("输入消息", "明天见");
  app.tap("发送");
  ASSERT_TRUE(app.runUntil([&] { return lastRowReads(app, "明天见", true, "发送失败"); })) << app.screenText();
}

TEST(ChatScreen, SigningOutEndsTheRelayConnection) {
  AppHarness app;
  connectToRelay(app);
  app.tapTab("我的");
  app.selectRow("退出登录");
  app.settle();
  auto& kit = platform::IMKit::shared();
  ASSERT_TRUE(app.runUntil([&] { return kit.connectionStatus() == platform::IMConnectionStatus::unconnected; }));
  // Polls counted after the disconnect must not grow while the run loop keeps going.
  const std::size_t polls = app.server().requestsTo("/relay/poll").size();
  (void)app.runUntil([] { return false; }, 200);
  EXPECT_EQ(app.server().requestsTo("/relay/poll").size(), polls);
  app.advance(1000);  // the "退出成功" toast
}

}  // namespace
