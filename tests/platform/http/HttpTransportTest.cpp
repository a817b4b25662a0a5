#include "http/HttpTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "testing/FakeServer.h"

namespace platform {
namespace {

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
    HttpTransport transport;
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
