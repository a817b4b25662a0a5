// A download read while it arrives: the head first, then the body piece by piece, the
// reader able to stop it, and the pieces before a stall there before the stall ends. A
// reader that hands the pieces to a slower consumer holds the transfer back while too
// much waits, and the transfer goes on, losing nothing, as the consumer catches up.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "http/CurlTransport.h"
#include "testing/FakeServer.h"

namespace platform {
namespace {

// What a streamed download handed over, written on the network thread.
struct Streamed {
  std::mutex mutex;
  std::optional<HttpHead> head;
  std::string body;
  bool bodyBeforeHead = false;
  std::atomic<std::size_t> bytes = 0;

  void attach(HttpRequest& request, std::function<bool(std::size_t)> keepGoing = nullptr) {
    request.onHead = [this](const HttpHead& h) {
      std::lock_guard lock(mutex);
      head = h;
    };
    request.onBody = [this, keepGoing](std::string_view piece) {
      std::lock_guard lock(mutex);
      bodyBeforeHead = bodyBeforeHead || !head;
      body.append(piece);
      bytes = body.size();
      return !keepGoing || keepGoing(body.size()) ? BodyReading::taken : BodyReading::stop;
    };
  }
};

std::string patterned(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

HttpReply fetch(CurlTransport& transport, const HttpRequest& request) {
  std::promise<HttpReply> done;
  transport.start(request, [&done](HttpReply reply) { done.set_value(std::move(reply)); });
  return done.get_future().get();
}

TEST(HttpStreamingTest, TheHeadComesBeforeTheBodyWhichIsHandedOverAndNotKept) {
  FakeServer server;
  CurlTransport transport;
  const std::string audio = patterned(300 * 1024);
  struct Case {
    const char* what;
    ScriptedReply reply;
    std::optional<std::uint64_t> length;
  } cases[] = {
      {"announced", ScriptedReply::text(audio, "audio/mpeg"), audio.size()},
      {"in chunks", ScriptedReply::text(audio, "audio/mpeg").inChunks(), std::nullopt},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.reply.headers.emplace_back("X-Story", "bear");
    server.reply("/story.mp3", c.reply);
    HttpRequest request;
    request.url = server.baseURL() + "story.mp3";
    Streamed streamed;
    streamed.attach(request);
    const HttpReply reply = fetch(transport, request);
    ASSERT_TRUE(reply.received) << reply.transportError;
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "");
    EXPECT_EQ(streamed.body, audio);
    EXPECT_FALSE(streamed.bodyBeforeHead);
    ASSERT_TRUE(streamed.head);
    EXPECT_EQ(streamed.head->status, 200);
    EXPECT_EQ(streamed.head->contentLength, c.length);
    bool story = false;
    for (const auto& [name, value] : streamed.head->headers) story = story || (name == "X-Story" && value == "bear");
    EXPECT_TRUE(story);
  }
}

TEST(HttpStreamingTest, AnEmptyBodyStillTellsTheHeadAndAReaderCanStopTheDownload) {
  FakeServer server;
  CurlTransport transport;
  server.reply("/missing.mp3", ScriptedReply::error(404));
  HttpRequest missing;
  missing.url = server.baseURL() + "missing.mp3";
  Streamed none;
  none.attach(missing);
  const HttpReply notFound = fetch(transport, missing);
  ASSERT_TRUE(notFound.received);
  ASSERT_TRUE(none.head);
  EXPECT_EQ(none.head->status, 404);

  server.reply("/long.mp3", ScriptedReply::text(patterned(2 << 20), "audio/mpeg"));
  HttpRequest stopped;
  stopped.url = server.baseURL() + "long.mp3";
  Streamed some;
  some.attach(stopped, [](std::size_t got) { return got < 100 * 1024; });
  const HttpReply cut = fetch(transport, stopped);
  EXPECT_FALSE(cut.received);
  EXPECT_EQ(cut.transportError, "the reader stopped the download");
  EXPECT_LT(some.body.size(), std::size_t{2 << 20});
}

TEST(HttpStreamingTest, WhatArrivedBeforeAStallIsHandedOverDuringIt) {
  FakeServer server;
  CurlTransport transport;
  const std::string audio = patterned(400 * 1024);
  server.reply("/slow.mp3", ScriptedReply::text(audio, "audio/mpeg").heldAfter(160 * 1024));
  HttpRequest request;
  request.url = server.baseURL() + "slow.mp3";
  Streamed streamed;
  streamed.attach(request);
  std::promise<HttpReply> done;
  transport.start(request, [&done](HttpReply reply) { done.set_value(std::move(reply)); });
  for (int i = 0; i < 5000 && streamed.bytes < 160 * 1024; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(streamed.bytes.load(), 160u * 1024);
  server.releaseHeldReplies();
  const HttpReply reply = done.get_future().get();
  ASSERT_TRUE(reply.received) << reply.transportError;
  EXPECT_EQ(streamed.body, audio);
}

using namespace std::chrono_literals;

// A reader that queues what it takes for a consumer on another thread, as a connection
// queues a download for the main loop, and asks the transfer to wait while `bound` bytes
// are queued. The consumer is the test.
struct QueueingReader {
  explicit QueueingReader(std::size_t bound) : bound(bound) {}

  BodyReading take(std::string_view piece) {
    std::lock_guard lock(mutex);
    if (queued >= bound) {
      paused = true;
      ++pauses;
      changed.notify_all();
      return BodyReading::later;
    }
    pieces.emplace_back(piece);
    queued += piece.size();
    mostQueued = std::max(mostQueued, queued);
    changed.notify_all();
    return BodyReading::taken;
  }

  // Waits (generously) until the transfer has been asked to wait.
  bool waitForPause() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 30s, [this] { return paused; });
  }

  // A consumer that always falls behind: it takes everything queued into `body` only once
  // the transfer waits for it (or, once the transfer has ended, at once), then resumes it.
  // So every bound's worth of body makes the transfer wait again, however fast either side runs.
  void drainWhenWaiting(std::string& body, HttpTransport& transport, TransferId id, bool ended) {
    bool resume = false;
    {
      std::unique_lock lock(mutex);
      if (!ended && !changed.wait_for(lock, 10ms, [this] { return paused; })) return;
      for (const auto& piece : pieces) body += piece;
      pieces.clear();
      queued = 0;
      resume = std::exchange(paused, false);
    }
    if (resume) transport.resume(id);
  }

  const std::size_t bound;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> pieces;
  std::size_t queued = 0;
  std::size_t mostQueued = 0;
  bool paused = false;
  int pauses = 0;
};

TEST(HttpStreamingTest, AConsumerThatFallsBehindHoldsTheDownloadBackAndLosesNothing) {
  constexpr std::size_t kBound = 1 << 20;
  // libcurl hands a body over in pieces of at most 16 KiB.
  constexpr std::size_t kLargestPiece = 16 * 1024;
  FakeServer server;
  CurlTransport transport;
  const std::string audio = patterned(24 << 20);
  struct Case {
    const char* what;
    ScriptedReply reply;
  } cases[] = {
      {"announced", ScriptedReply::text(audio, "audio/mpeg")},
      {"in chunks", ScriptedReply::text(audio, "audio/mpeg").inChunks()},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.reply("/endless.mp3", c.reply);
    HttpRequest request;
    request.url = server.baseURL() + "endless.mp3";
    request.timeout = 60s;
    QueueingReader reader(kBound);
    request.onBody = [&reader](std::string_view piece) { return reader.take(piece); };
    std::promise<HttpReply> done;
    auto finished = done.get_future();
    const TransferId id = transport.start(request, [&done](HttpReply reply) { done.set_value(std::move(reply)); });

    // Nobody drains: the transfer waits with no more than the bound queued, however long.
    ASSERT_TRUE(reader.waitForPause());
    std::this_thread::sleep_for(300ms);
    {
      std::lock_guard lock(reader.mutex);
      EXPECT_GE(reader.queued, kBound);
      EXPECT_LT(reader.queued, kBound + kLargestPiece);
    }
    EXPECT_EQ(finished.wait_for(0s), std::future_status::timeout);

    std::string body;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (finished.wait_for(0s) != std::future_status::ready && std::chrono::steady_clock::now() < deadline) {
      reader.drainWhenWaiting(body, transport, id, false);
    }
    ASSERT_EQ(finished.wait_for(0s), std::future_status::ready) << "the download never came to its end";
    reader.drainWhenWaiting(body, transport, id, true);
    const HttpReply reply = finished.get();
    ASSERT_TRUE(reply.received) << reply.transportError;
    EXPECT_EQ(body.size(), audio.size());
    EXPECT_TRUE(body == audio) << "a byte was lost, doubled or moved";
    EXPECT_LT(reader.mostQueued, kBound + kLargestPiece);
    // 24 MiB through a 1 MiB queue: the transfer waited for the consumer again and again.
    EXPECT_GE(reader.pauses, 20);
  }
}

TEST(HttpStreamingTest, AWaitingDownloadStillEndsByItsReaderItsTimeOutOrACancel) {
  FakeServer server;
  CurlTransport transport;
  server.reply("/long.mp3", ScriptedReply::text(patterned(4 << 20), "audio/mpeg").inChunks());
  enum class Then { stopOnTheSamePiece, waitPastTheTimeOut, cancel };
  struct Case {
    const char* what;
    Then then;
    const char* error;  // none: the completion never runs
  } cases[] = {
      {"the reader stops when offered the piece again", Then::stopOnTheSamePiece, "the reader stopped the download"},
      {"never resumed", Then::waitPastTheTimeOut, "timed out"},
      {"cancelled while waiting", Then::cancel, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HttpRequest request;
    request.url = server.baseURL() + "long.mp3";
    request.timeout = c.then == Then::waitPastTheTimeOut ? 1s : 30s;
    QueueingReader reader(64 * 1024);
    std::atomic<bool> stopNow = false;
    std::string offeredAgain;
    request.onBody = [&](std::string_view piece) {
      if (stopNow) {
        offeredAgain = piece;
        return BodyReading::stop;
      }
      return reader.take(piece);
    };
    std::promise<HttpReply> done;
    auto finished = done.get_future();
    const TransferId id = transport.start(request, [&done](HttpReply reply) { done.set_value(std::move(reply)); });
    ASSERT_TRUE(reader.waitForPause());
    switch (c.then) {
      case Then::stopOnTheSamePiece:
        stopNow = true;
        transport.resume(id);
        break;
      case Then::waitPastTheTimeOut:
        break;
      case Then::cancel:
        transport.cancel(id);
        break;
    }
    if (!c.error) {
      EXPECT_EQ(finished.wait_for(300ms), std::future_status::timeout);
      continue;
    }
    ASSERT_EQ(finished.wait_for(30s), std::future_status::ready);
    const HttpReply reply = finished.get();
    EXPECT_FALSE(reply.received);
    EXPECT_NE(reply.transportError.find(c.error), std::string::npos) << reply.transportError;
    if (c.then == Then::stopOnTheSamePiece) {
      std::string queued;
      for (const auto& piece : reader.pieces) queued += piece;
      EXPECT_FALSE(offeredAgain.empty());
      EXPECT_TRUE(offeredAgain == patterned(4 << 20).substr(queued.size(), offeredAgain.size()))
          << "the piece offered again is not the one left";
    }
  }
}

}  // namespace
}  // namespace platform
