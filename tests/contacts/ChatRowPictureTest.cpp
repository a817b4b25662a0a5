// A conversation row shows its partner's portrait at one size beside the name and the
// latest text, however many pixels the partner's picture has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactsKit.h"
#include "graphics/Jpeg.h"
#include "kits/IMKit.h"

namespace {

using apptest::AppHarness;
using namespace contactstest;
using platform::ScriptedReply;

// Encodes a blank bitmap of the given size as JPEG at quality 0.9 and hands back the bytes as a
// string, so the server can serve a picture with exactly that many pixels.
std::string jpegOf(int width, int height) {
  auto bytes = platform::encodeJpeg(platform::Bitmap(width, height), 0.9);
  return {bytes->begin(), bytes->end()};
}

// One row of the unread-list reply, with the partner's id, name and the path of its portrait.
platform::Json user(const std::string& id, const std::string& name, const std::string& face) {
  return {{"user_id", id}, {"user_name", name}, {"user_face", face}};
}

TEST(ChatRowPicture, ALargeOrSmallPortraitLeavesTheNameAndTheTextInTheRow) {
  AppHarness app;
  app.server().reply("/Messaging_selectNoReadList.do",
                     rowsReply({user("60001", "林晓雯", "upload/face/big.jpg"),
                                user("60002", "周老师", "upload/face/small.jpg")}));
  // The two portraits are 640 and 40 pixels square, one far above and one far below the 48-point
  // frame the row gives them.
  app.server().reply("/upload/face/big.jpg", ScriptedReply::text(jpegOf(640, 640), "image/jpeg"));
  app.server().reply("/upload/face/small.jpg", ScriptedReply::text(jpegOf(40, 40), "image/jpeg"));
  auto list = launchOnChatTab(app, apptest::directorRecord());
  // One text from each partner, and the kit's thread is waited on after each, so 60002's message
  // comes last and its row is expected on top.
  for (const auto& [sender, text] : {std::pair{"60001", "收到"}, std::pair{"60002", "好的"}}) {
    platform::IMKit::shared().deliverMessage({platform::IMConversation::privateChat, sender, sender, text});
    platform::IMKit::shared().waitUntilIdle();
  }
  app.tap("消息");
  app.advance(200);
  app.settle();
  auto showsBoth = [&] {
    const std::string screen = app.screenText();
    // The screen names a loaded picture as "[image file]", so both portraits have arrived once
    // both marks show.
    return screen.find("[image big.jpg]") != std::string::npos && screen.find("[image small.jpg]") != std::string::npos;
  };
  ASSERT_TRUE(app.runUntil(showsBoth)) << app.screenText();
  // The rows are laid out again with the pictures at hand, as when the tab shows again.
  app.tapTab("班级");
  app.tapTab("通讯录");
  ASSERT_TRUE(app.runUntil([&] { return app.rows().size() == 2 && showsBoth(); })) << app.screenText();

  // Each row reads name, unread count and latest text, with the newest conversation first.
  EXPECT_EQ(app.rows(), (std::vector<std::string>{"周老师 | 1 | 好的", "林晓雯 | 1 | 收到"})) << app.screenText();
  for (int row : {0, 1}) {
    auto cell = list->conversationListTableView()->cellForRow({0, row});
    ASSERT_TRUE(cell);
    // The same frame for the 640-pixel and the 40-pixel portrait shows that the source size does
    // not reach the layout.
    EXPECT_EQ(cell->imageView()->frame(), (platform::Rect{15, 10, 48, 48})) << "row " << row;
  }
  app.tap("林晓雯");
  EXPECT_EQ(app.title(), "林晓雯");
}

}  // namespace
