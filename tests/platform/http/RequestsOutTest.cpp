// The requests still out, whichever transport takes them: each from its start until its
// completion has run or is dropped unrun, a blocking one while it waits, a standing one
// never; named by its path alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "http/HttpTransport.h"

namespace platform {
namespace {

using Paths = std::vector<std::string>;

// A transport that holds each completion until the test runs or drops it, and reads the
// requests out while a blocking request waits.
class HeldTransport : public HttpTransport {
 public:
  std::vector<Completion> held;
  Paths outWhilePerforming;

  void cancel(TransferId) override {}
  void cancelAll() override {}
  void resume(TransferId) override {}
  void stop() override {}

 protected:
  TransferId startTransfer(HttpRequest, Completion done) override {
    held.push_back(std::move(done));
    return held.size();
  }
  HttpReply performTransfer(const HttpRequest&) override {
    outWhilePerforming = requestsOut();
    return {};
  }
};

HttpRequest requestFor(const std::string& url, bool standing = false) {
  HttpRequest request;
  request.url = url;
  request.standing = standing;
  return request;
}

TEST(RequestsOut, ARequestIsOutUntilItsCompletionHasRunOrIsDropped) {
  HeldTransport transport;
  transport.start(requestFor("http://h.test:8080/app/Class_getClassList.do?sessionId=S1"), nullptr);
  transport.start(requestFor("http://relay.test/relay/poll?after=3&wait=3", true), nullptr);
  transport.start(requestFor("https://h.test/upload/a.jpg#top"), nullptr);
  EXPECT_EQ(HttpTransport::requestsOut(), (Paths{"/app/Class_getClassList.do", "/upload/a.jpg"}))
      << "oldest first, without host, query or fragment; the standing poll left out";

  Paths duringCompletion;
  HttpTransport::Completion first = std::move(transport.held[0]);
  transport.held[0] = nullptr;
  transport.start(requestFor("http://h.test/x.do"), [&](HttpReply) { duringCompletion = HttpTransport::requestsOut(); });
  transport.held[3](HttpReply{});
  EXPECT_EQ(duringCompletion, (Paths{"/app/Class_getClassList.do", "/upload/a.jpg", "/x.do"}))
      << "what the completion hands on is on its way before the request counts as back";
  EXPECT_EQ(HttpTransport::requestsOut(), (Paths{"/app/Class_getClassList.do", "/upload/a.jpg"}));

  first = nullptr;  // dropped unrun, as a cancelled transfer's completion is
  EXPECT_EQ(HttpTransport::requestsOut(), Paths{"/upload/a.jpg"});
  transport.held.clear();
  EXPECT_TRUE(HttpTransport::requestsOut().empty());
}

TEST(RequestsOut, ABlockingRequestIsOutWhileItWaitsAndAStandingOneNever) {
  HeldTransport transport;
  transport.perform(requestFor("http://h.test/Safe_userLogin.do?phone=1"));
  EXPECT_EQ(transport.outWhilePerforming, Paths{"/Safe_userLogin.do"});
  EXPECT_TRUE(HttpTransport::requestsOut().empty());
  transport.perform(requestFor("http://h.test/poll", true));
  EXPECT_TRUE(transport.outWhilePerforming.empty());
}

}  // namespace
}  // namespace platform
