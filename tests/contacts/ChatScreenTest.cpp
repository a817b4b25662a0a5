// The conversation screen: the senders' names, the text colours by direction, the kit's
// input bar, the keyboard manager kept off while the screen exists and the tab bar.
#include <gtest/gtest.h>

#include "ContactsKit.h"
#include "contacts/ChatViewController.h"
#include "controllers/KeyboardManager.h"
#include "kits/IMKit.h"

namespace {

using apptest::AppHarness;
using namespace contactstest;
using platform::IMChatMessage;
using platform::IMMessageDirection;
using platform::IMMessageKind;

IMChatMessage message(IMMessageKind kind, IMMessageDirection direction, const std::string& sender,
                      const std::string& text) {
  IMChatMessage m;
  m.kind = kind;
  m.direction = direction;
  m.senderUserId = sender;
  m.text = text;
  return m;
}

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
  EXPECT_EQ(platform::IMKit::shared().callTexts().back(), "sendMessage(1,70001,您好,孩子今天很乖)");

  const auto rows = app.rows();
  ASSERT_EQ(rows.size(), 3u) << app.screenText();
  EXPECT_NE(rows[0].find("王芳"), std::string::npos);
  EXPECT_NE(rows[0].find("老师好"), std::string::npos);

  auto& list = *chat->conversationMessageCollectionView();
  auto colourOf = [&](int row) {
    auto cell = std::dynamic_pointer_cast<platform::IMMessageCell>(list.cellForRow({0, row}));
    return cell ? cell->messageLabel->textColor() : platform::Color::rgb(1, 2, 3);
  };
  EXPECT_EQ(colourOf(0), platform::Color::rgb(112, 112, 112));
  EXPECT_EQ(colourOf(1), platform::Color::rgb(0, 0, 0)) << "a picture keeps the kit's look";
  EXPECT_EQ(colourOf(2), platform::Color::white());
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
    app.topScreen()->navigationController()->popToRootViewController(false);
    app.settle();
    EXPECT_FALSE(app.app().myTabar->tabBar()->isHidden());
  }
  ASSERT_TRUE(app.runUntil([] { return keyboardManagerOn(); }));
}

TEST(ChatScreen, KeepsTheDraftOfAConversationLeft) {
  AppHarness app;
  launchOnChatTab(app, apptest::teacherRecord());
  auto chat = ChatViewController::privateChat("1002", "周美玲");
  pushOnChatTab(app, chat);
  app.type("输入消息", "  明天见 ");
  app.tapLeftBarItem();
  app.settle();
  EXPECT_EQ(platform::IMKit::shared().draft(1, "1002"), "明天见");

  auto again = ChatViewController::privateChat("1002", "周美玲");
  pushOnChatTab(app, again);
  EXPECT_EQ(again->inputTextField()->text(), "明天见");
  EXPECT_EQ(platform::IMKit::shared().draft(1, "1002"), "");
}

}  // namespace
