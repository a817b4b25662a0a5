// A download read while it arrives: the head first, then the body piece by piece, the
// reader able to stop it, and the pieces before a stall there before the stall ends.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>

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
      return !keepGoing || keepGoing(body.size());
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

}  // namespace
}  // namespace platform
