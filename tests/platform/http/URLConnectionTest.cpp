// The URL connection tells its delegate on the main loop what arrives, as it arrives,
// and nothing once cancelled or gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "http/URLConnection.h"
#include "testing/FakeServer.h"

namespace platform {
namespace {

struct Recorder : URLConnectionDelegate {
  std::vector<std::string> events;
  std::string body;
  bool offLoopThread = false;

  void note(std::string event) {
    offLoopThread = offLoopThread || !RunLoop::main().isLoopThread();
    events.push_back(std::move(event));
  }
  void connectionDidReceiveResponse(const HttpHead& head) override {
    note("response " + std::to_string(head.status) + " " +
         (head.contentLength ? std::to_string(*head.contentLength) : std::string("?")));
  }
  void connectionDidReceiveData(std::string_view bytes) override {
    if (events.empty() || events.back() != "data") note("data");
    body.append(bytes);
  }
  void connectionDidFinishLoading() override { note("finished"); }
  void connectionDidFail(const std::string&) override { note("failed"); }
};

class URLConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }
  void TearDown() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }
  FakeServer server;
  std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
};

TEST_F(URLConnectionTest, ADownloadArrivesInOrderAndIsUsableBeforeItEnds) {
  const std::string audio(300 * 1024, 'a');
  server.reply("/story.mp3", ScriptedReply::text(audio, "audio/mpeg").heldAfter(200 * 1024));
  auto connection = URLConnection::start(server.baseURL() + "story.mp3", delegate);
  ASSERT_TRUE(connection);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->body.size() == 200 * 1024; }));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"response 200 307200", "data"}));
  server.releaseHeldReplies();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->events.back() == "finished"; }));
  EXPECT_EQ(delegate->body, audio);
  EXPECT_FALSE(delegate->offLoopThread);
}

TEST_F(URLConnectionTest, FailuresAreToldAndOnlyWebAddressesConnect) {
  server.reply("/gone.mp3", ScriptedReply::dropped());
  auto dropped = URLConnection::start(server.baseURL() + "gone.mp3", delegate);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !delegate->events.empty(); }));
  EXPECT_EQ(delegate->events, std::vector<std::string>{"failed"});

  for (const char* address : {"", "story.mp3", "file:///etc/passwd", "ftp://127.0.0.1/a.mp3"}) {
    EXPECT_FALSE(URLConnection::start(address, delegate)) << address;
  }
}

TEST_F(URLConnectionTest, ACancelledOrDroppedConnectionTellsNothingMore) {
  server.reply("/story.mp3", ScriptedReply::text(std::string(300 * 1024, 'a'), "audio/mpeg").heldAfter(100 * 1024));
  auto connection = URLConnection::start(server.baseURL() + "story.mp3", delegate);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->body.size() == 100 * 1024; }));
  connection->cancel();
  server.releaseHeldReplies();
  EXPECT_FALSE(RunLoop::main().runUntil([&] { return delegate->body.size() > 100 * 1024; }, 300));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"response 200 307200", "data"}));

  auto other = std::make_shared<Recorder>();
  server.reply("/other.mp3", ScriptedReply::text("abc", "audio/mpeg"));
  auto gone = URLConnection::start(server.baseURL() + "other.mp3", other);
  ASSERT_TRUE(server.waitForRequestsTo("/other.mp3", 1));
  gone.reset();
  RunLoop::main().runUntil([] { return false; }, 200);
  EXPECT_TRUE(other->events.empty());
}

}  // namespace
}  // namespace platform
