#include "http/CurlTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "testing/FakeServer.h"

namespace platform {
namespace {

// A reply over its request's cap is refused, whether its length is announced or it
// comes in chunks, on the network thread and on the caller's.
TEST(HttpTransportTest, AReplyLargerThanItsCapIsRefused) {
  constexpr std::size_t kCap = 100 * 1024;
  FakeServer server;
  CurlTransport transport;
  struct Case {
    std::string what;
    std::size_t bytes;
    bool chunked;
  };
  const Case cases[] = {
      {"at the cap", kCap, false},
      {"one byte over", kCap + 1, false},
      {"at the cap in chunks", kCap, true},
      {"one byte over in chunks", kCap + 1, true},
      {"far over in chunks", 50 * kCap, true},
  };
  for (const auto& c : cases) {
    ScriptedReply reply = ScriptedReply::text(std::string(c.bytes, 'x'), "text/plain");
    server.reply("/body", c.chunked ? reply.inChunks() : reply);
    HttpRequest request;
    request.url = server.baseURL() + "body";
    request.maxReplyBytes = kCap;

    std::promise<HttpReply> started;
    transport.start(request, [&started](HttpReply got) { started.set_value(std::move(got)); });
    const HttpReply replies[] = {started.get_future().get(), transport.perform(request)};
    for (const HttpReply& got : replies) {
      SCOPED_TRACE(c.what);
      if (c.bytes <= kCap) {
        ASSERT_TRUE(got.received) << got.transportError;
        EXPECT_EQ(got.body.size(), c.bytes);
      } else {
        EXPECT_FALSE(got.received);
        EXPECT_EQ(got.body, "");
        EXPECT_EQ(got.transportError, "the reply is larger than 102400 bytes");
      }
    }
  }
}

using namespace std::chrono_literals;

// Stands for a screen a completion holds: notes the thread that let it go.
struct HeldScreen {
  explicit HeldScreen(std::thread::id& releasedOn) : releasedOn(releasedOn) {}
  ~HeldScreen() { releasedOn = std::this_thread::get_id(); }
  std::thread::id& releasedOn;
};

TEST(HttpTransportTest, ATransportDroppedWithARequestUnderWayLetsGoOfItsCompletionOnTheDroppingThread) {
  FakeServer server;
  server.reply("/slow", ScriptedReply::text("late", "text/plain").after(10s));
  std::thread::id releasedOn;
  bool completed = false;
  {
    CurlTransport transport;
    HttpRequest request;
    request.url = server.baseURL() + "slow";
    request.timeout = 10s;
    transport.start(std::move(request),
                    [screen = std::make_shared<HeldScreen>(releasedOn), &completed](HttpReply) { completed = true; });
    ASSERT_TRUE(server.waitForRequests(1));
  }
  EXPECT_FALSE(completed);
  EXPECT_EQ(releasedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace platform
