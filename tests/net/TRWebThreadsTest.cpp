// Requests made off the user-interface thread, as a chat screen makes them from the
// messaging kit's delivery thread.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TRWebFixture.h"

namespace pondtest {
namespace {

using platform::ScriptedReply;

// Runs the stored send each time the kit calls onReceived, so requests start on whatever thread
// the kit delivers messages on.
class KitThreadSender : public platform::IMReceiveMessageListener {
 public:
  explicit KitThreadSender(std::function<void()> send) : send_(std::move(send)) {}
  void onReceived(const platform::IMMessage&, int) override { send_(); }

 private:
  std::function<void()> send_;
};

// Stands for a screen a callback holds: notes on which thread it was let go.
struct HeldScreen {
  // Holds a reference to the test's vector, which must outlive every HeldScreen.
  explicit HeldScreen(std::vector<bool>& releasedOnLoop) : releasedOnLoop(releasedOnLoop) {}
  // Records whether the last owner released it on the main run loop's thread.
  ~HeldScreen() { releasedOnLoop.push_back(platform::RunLoop::main().isLoopThread()); }
  std::vector<bool>& releasedOnLoop;
};

TEST_F(TRWebTest, RequestsFromAnotherThreadReadTheSessionAndAnswerOnTheLoop) {
  using Send = std::function<void(TRWeb::ReplyCallback, TRWeb::ReplyCallback, TRWeb::ErrorCallback)>;
  struct Case {
    std::string path;
    std::string reply;
    Send send;
  };
  // The POST route's reply carries result 10001 rather than resultCode 1, and it is still expected
  // to end in success.
  const std::vector<Case> table = {
      {"/Notify_getList.do", R"({"resultCode":1})",
       [this](auto success, auto failure, auto error) {
         web.sendURL("Notify_getList.do", {{"page", "1"}}, nullptr, success, failure, error);
       }},
      {"/User/GetHistoryDataMaps", R"({"result":10001})",
       [this](auto success, auto failure, auto error) {
         web.sendURLPOST("GetHistoryDataMaps", {{"page", "1"}}, nullptr, success, failure, error);
       }},
      {"/File_upload.do", R"({"resultCode":1})",
       [this](auto success, auto failure, auto error) {
         web.sendPicURL("File_upload.do", {platform::Bitmap(4, 4)}, nullptr, success, failure, error);
       }},
  };
  std::vector<bool> sessionReadOnLoop;
  // Only the first hook is set. It supplies the session id and records whether it was read on the
  // loop thread; all three requests must carry "s-kit".
  web.setHooks({[&] {
                  sessionReadOnLoop.push_back(platform::RunLoop::main().isLoopThread());
                  return std::optional<std::string>("s-kit");
                },
                {},
                {}});
  std::vector<bool> releasedOnLoop;
  for (const auto& c : table) server.reply(c.path, ScriptedReply::json(c.reply));
  auto sender = std::make_shared<KitThreadSender>([&] {
    for (const auto& c : table) {
      // Each request gets its own screen, held by both its success and error callbacks. It is
      // released only when both callbacks are gone, and that release must happen on the loop
      // thread.
      auto screen = std::make_shared<HeldScreen>(releasedOnLoop);
      auto success = onSuccess();
      c.send([screen, success](const platform::Json& root, const std::optional<std::string>& message,
                               std::int32_t code) { success(root, message, code); },
             onFailure(), [screen = std::move(screen)] {});
    }
  });
  auto& kit = platform::IMKit::shared();
  // Registering the sender as the receive listener makes deliverMessage start all three requests
  // on the kit's thread.
  kit.setSources({}, {}, sender);
  kit.deliverMessage({});
  // This only waits for the sends to finish. The answers arrive later on the loop, so they are
  // waited for separately.
  kit.waitUntilIdle();

  ASSERT_TRUE(waitForAnswers(table.size()));
  // The callbacks can outlive their answers, so the loop keeps running until every screen has been
  // released.
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return releasedOnLoop.size() == table.size(); }));
  for (const auto& answer : answers) {
    EXPECT_EQ(answer.kind, "success");
    EXPECT_TRUE(answer.onLoopThread);
  }
  EXPECT_EQ(sessionReadOnLoop, std::vector<bool>(table.size(), true));
  EXPECT_EQ(releasedOnLoop, std::vector<bool>(table.size(), true)) << "what the callbacks hold is let go on the loop";
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), table.size());
  for (const auto& request : requests) {
    SCOPED_TRACE(request.path);
    EXPECT_EQ(request.header("sessionId"), "s-kit");
    EXPECT_TRUE(request.header("sign"));
  }
}

// The synchronous call from a spawned thread must die with this message in debug builds; in other
// builds the statement just runs. The threadsafe style runs the death check in a fresh process.
TEST_F(TRWebTest, TheBlockingSignInOffTheLoopStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEBUG_DEATH(std::thread([this] { web.sendURLsynchronous(server.baseURL() + "x.do", {}, {}, {}); }).join(),
                     "TRWeb::sendURLsynchronous called off the user-interface thread");
}

}  // namespace
}  // namespace pondtest
