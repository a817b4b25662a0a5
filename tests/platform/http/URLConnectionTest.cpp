// The URL connection tells its delegate on the main loop what arrives, as it arrives,
// and nothing once cancelled or gone; a download faster than the main loop waits for it
// instead of piling up there.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/RunLoop.h"
#include "http/CurlTransport.h"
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

// The server sends the first 200 KB (204800 bytes) and holds the rest until releaseHeldReplies, so
// the body can be checked while the download has not yet ended.
TEST_F(URLConnectionTest, ADownloadArrivesInOrderAndIsUsableBeforeItEnds) {
  const std::string audio(300 * 1024, 'a');
  server.reply("/story.mp3", ScriptedReply::text(audio, "audio/mpeg").heldAfter(200 * 1024));
  auto connection = URLConnection::start(server.baseURL() + "story.mp3", delegate);
  ASSERT_TRUE(connection);
  // runUntil runs the main loop until its predicate holds; a false result means it never did
  // within the wait.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->body.size() == 200 * 1024; }));
  // However many pieces the first 200 KB came in, Recorder folds them into one "data" event after
  // the response; 307200 is the full 300 × 1024 length.
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"response 200 307200", "data"}));
  server.releaseHeldReplies();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->events.back() == "finished"; }));
  EXPECT_EQ(delegate->body, audio);
  // Every callback, before and after the release, ran on the main loop's thread.
  EXPECT_FALSE(delegate->offLoopThread);
}

TEST_F(URLConnectionTest, FailuresAreToldAndOnlyWebAddressesConnect) {
  // A dropped reply yields only "failed", with no response event before it.
  server.reply("/gone.mp3", ScriptedReply::dropped());
  auto dropped = URLConnection::start(server.baseURL() + "gone.mp3", delegate);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !delegate->events.empty(); }));
  EXPECT_EQ(delegate->events, std::vector<std::string>{"failed"});

  // An empty string, a bare relative name, a file address and an ftp address each get no
  // connection at all; the streamed address names the one that slipped through.
  for (const char* address : {"", "story.mp3", "file:///etc/passwd", "ftp://127.0.0.1/a.mp3"}) {
    EXPECT_FALSE(URLConnection::start(address, delegate)) << address;
  }
}

TEST_F(URLConnectionTest, ACancelledOrDroppedConnectionTellsNothingMore) {
  server.reply("/story.mp3", ScriptedReply::text(std::string(300 * 1024, 'a'), "audio/mpeg").heldAfter(100 * 1024));
  auto connection = URLConnection::start(server.baseURL() + "story.mp3", delegate);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return delegate->body.size() == 100 * 1024; }));
  // Cancelling after the first 100 KB and only then releasing the held bytes checks that bytes
  // arriving after cancel never reach the delegate.
  connection->cancel();
  server.releaseHeldReplies();
  // A bounded wait that is expected to time out: the body must stay at exactly 100 KB.
  EXPECT_FALSE(RunLoop::main().runUntil([&] { return delegate->body.size() > 100 * 1024; }, 300));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"response 200 307200", "data"}));

  auto other = std::make_shared<Recorder>();
  server.reply("/other.mp3", ScriptedReply::text("abc", "audio/mpeg"));
  auto gone = URLConnection::start(server.baseURL() + "other.mp3", other);
  // Waiting until the server has the request makes the reset below happen while the transfer is in
  // flight.
  ASSERT_TRUE(server.waitForRequestsTo("/other.mp3", 1));
  gone.reset();
  // The predicate is never true, so this only runs the main loop for the whole wait, giving any
  // late callback its chance to show up.
  RunLoop::main().runUntil([] { return false; }, 200);
  EXPECT_TRUE(other->events.empty());
}

// The app's transport, counting what the connection's reader takes off the network
// thread and whether it asked the transfer to wait.
class WatchedTransport : public HttpTransport {
 public:
  // The connection's body reader is wrapped so each piece it accepts adds to taken and any piece
  // it answers later sets waited; the request then goes on to the real CurlTransport.
  TransferId startTransfer(HttpRequest request, Completion done) override {
    request.onBody = [this, reader = std::move(request.onBody)](std::string_view piece) {
      const BodyReading reading = reader(piece);
      // A piece answered later adds nothing to taken.
      if (reading == BodyReading::taken) taken += piece.size();
      if (reading == BodyReading::later) waited = true;
      return reading;
    };
    return inner_.start(std::move(request), std::move(done));
  }
  void cancel(TransferId id) override { inner_.cancel(id); }
  void cancelAll() override { inner_.cancelAll(); }
  void resume(TransferId id) override { inner_.resume(id); }
  HttpReply performTransfer(const HttpRequest& request) override { return inner_.perform(request); }
  void stop() override { inner_.stop(); }

  // Both are atomic because the reader runs on the network thread while the test thread reads
  // them.
  std::atomic<std::size_t> taken = 0;
  std::atomic<bool> waited = false;

 private:
  CurlTransport inner_;
};

TEST_F(URLConnectionTest, ADownloadFasterThanTheMainLoopWaitsForItAndArrivesWhole) {
  using namespace std::chrono_literals;
  auto transport = std::make_shared<WatchedTransport>();
  // Installed before start so the connection uses this transport; it is uninstalled at the end,
  // after the connection is released.
  HttpTransport::install(transport);
  // 24 << 20 is 25165824 bytes; the pattern i * 13 % 253 gives, for example, 0, 13, 26 at the
  // start and 7 at index 20, so a lost, doubled or moved byte changes the body.
  std::string audio(24 << 20, '\0');
  for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = static_cast<char>(i * 13 % 253);
  // Sent in chunks with no declared length, hence "response 200 ?" below.
  server.reply("/endless.mp3", ScriptedReply::text(audio, "audio/mpeg").inChunks());
  auto connection = URLConnection::start(server.baseURL() + "endless.mp3", delegate);

  // The main loop is busy elsewhere: what reaches it stops at a few MB, however long it is away.
  for (int i = 0; i < 30000 && !transport->waited && transport->taken < audio.size(); ++i) std::this_thread::sleep_for(1ms);
  // The test thread sleeps without running the main loop, so the reader can only hold what it
  // already has and must have asked the transfer to wait.
  ASSERT_TRUE(transport->waited);
  std::this_thread::sleep_for(300ms);
  // 300 ms later taken must sit between 4 MB (4194304 bytes) and 4 MB + 16 KB, showing it stopped
  // growing while the loop stayed away.
  EXPECT_GE(transport->taken.load(), 4u << 20);
  EXPECT_LE(transport->taken.load(), (4u << 20) + 16 * 1024);

  // Once the main loop runs, the waiting transfer resumes and the whole body arrives as one run of
  // data.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !delegate->events.empty() && delegate->events.back() == "finished"; },
                                       90000));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"response 200 ?", "data", "finished"}));
  EXPECT_EQ(delegate->body.size(), audio.size());
  EXPECT_TRUE(delegate->body == audio) << "a byte was lost, doubled or moved";
  connection.reset();
  HttpTransport::install(nullptr);
}

}  // namespace
}  // namespace platform
