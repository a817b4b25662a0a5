// One table of scripts played by both servers: the loopback FakeServer through the curl
// transport in real time, and the scripted transport on the virtual clock. What a
// request gets back and what the server records must be the same from both, so the
// screen tests' transport cannot drift from the app's.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/RunLoop.h"
#include "http/CurlTransport.h"
#include "testing/FakeServer.h"
#include "testing/ScriptedTransport.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// What one request came back with, streamed or whole.
struct Outcome {
  // What the completion or blocking call returned; when the body was streamed, the tests expect
  // this reply's body to be empty.
  HttpReply reply;
  // Filled by onHead only when attach wired it, so it stays empty for a whole-body play.
  std::optional<HttpHead> head;
  // The pieces onBody took, in order; a piece refused with later is not appended.
  std::string streamed;
};

// Whether a reader that has taken so many bytes asks the transfer to wait.
using Gate = std::function<bool(std::size_t streamed)>;

// Both callbacks write into outcome under the mutex, because with the curl transport they run on
// the network thread while the test thread reads streamed. They capture outcome, mutex and gate by
// reference, so these must outlive the transfer; play keeps them on its stack until run returns.
void attach(HttpRequest& request, Outcome& outcome, std::mutex& mutex, const Gate& gate) {
  request.onHead = [&](const HttpHead& head) {
    std::lock_guard lock(mutex);
    outcome.head = head;
  };
  request.onBody = [&](std::string_view piece) {
    std::lock_guard lock(mutex);
    // The gate sees the byte count from before this piece; when it asks to wait, the piece is
    // handed back unappended, and the last test expects the same piece to be offered again after
    // resume.
    if (gate && gate(outcome.streamed.size())) return BodyReading::later;
    outcome.streamed.append(piece);
    return BodyReading::taken;
  };
}

// Plays requests against one of the two servers.
class Player {
 public:
  virtual ~Player() = default;
  virtual ServerScript& server() = 0;
  virtual HttpTransport& transport() = 0;
  // Starts the request and returns what came back. With `midway`, the body is streamed and
  // `midway` is told how much had arrived once `midwayBytes` had (or nothing more came);
  // `gate` may make the reader wait.
  using Midway = std::function<void(std::size_t arrived)>;
  // The streaming callbacks are attached only when midway is given; without it the whole body is
  // expected in outcome.reply.
  Outcome play(HttpRequest request, std::size_t midwayBytes, const Midway& midway, const Gate& gate = nullptr) {
    Outcome outcome;
    std::mutex mutex;
    if (midway) attach(request, outcome, mutex, gate);
    outcome.reply = run(std::move(request), outcome, mutex, midwayBytes, midway);
    return outcome;
  }
  // The transfer play() started last.
  TransferId lastTransfer() const { return lastTransfer_; }
  virtual HttpReply performBlocking(const HttpRequest& request) = 0;
  std::string url(const std::string& path) { return server().baseURL() + path; }

 protected:
  virtual HttpReply run(HttpRequest request, Outcome& outcome, std::mutex& mutex, std::size_t midwayBytes,
                        const Midway& midway) = 0;
  TransferId lastTransfer_ = 0;
};

class LoopbackPlayer : public Player {
 public:
  ServerScript& server() override { return server_; }
  HttpTransport& transport() override { return transport_; }
  HttpReply performBlocking(const HttpRequest& request) override { return transport_.perform(request); }

 protected:
  HttpReply run(HttpRequest request, Outcome& outcome, std::mutex& mutex, std::size_t midwayBytes,
                const Midway& midway) override {
    std::promise<HttpReply> done;
    lastTransfer_ =
        transport_.start(std::move(request), [&done](HttpReply reply) { done.set_value(std::move(reply)); });
    if (midway) {
      // The loopback server sends in real time: its first bytes are awaited before the release.
      std::size_t arrived = 0;
      // Checks every 1 ms for at most 5000 rounds, about 5 s, then tells midway whatever had
      // arrived; with midwayBytes 0 the first check passes at once.
      for (int i = 0; i < 5000; ++i) {
        {
          std::lock_guard lock(mutex);
          arrived = outcome.streamed.size();
        }
        if (arrived >= midwayBytes) break;
        std::this_thread::sleep_for(1ms);
      }
      midway(arrived);
    }
    // Blocks until the completion sets the promise; done lives in this frame, so the completion
    // has to have run before run returns.
    return done.get_future().get();
  }

 private:
  FakeServer server_;
  CurlTransport transport_;
};

class ScriptedPlayer : public Player {
 public:
  ScriptedPlayer() {
    // Each scripted player starts on a fresh virtual clock before its transport is opened, so time
    // advanced by an earlier player does not carry over.
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    transport_.open();
  }
  // Resets the clock again on the way out, so whatever runs next does not inherit the advanced
  // time.
  ~ScriptedPlayer() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }
  ServerScript& server() override { return transport_; }
  HttpTransport& transport() override { return transport_; }
  HttpReply performBlocking(const HttpRequest& request) override { return transport_.perform(request); }

 protected:
  HttpReply run(HttpRequest request, Outcome& outcome, std::mutex&, std::size_t midwayBytes,
                const Midway& midway) override {
    std::optional<HttpReply> done;
    lastTransfer_ = transport_.start(std::move(request), [&done](HttpReply reply) { done = std::move(reply); });
    // told starts true when there is no midway, so neither midway call below is made.
    bool told = !midway;
    // Virtual time moves to each next answer; nothing here waits in real time.
    while (!done) {
      // Midway is told as soon as enough bytes have streamed, before virtual time moves on; for a
      // held reply this is where the stream stops.
      if (!told && outcome.streamed.size() >= midwayBytes) {
        told = true;
        midway(outcome.streamed.size());
      }
      auto next = transport_.nextDelivery();
      // Nothing is scheduled: a held stream has stalled, so midway is told now and may release or
      // cut it; if midway was already told, nothing more can come and the loop ends.
      if (!next) {
        if (told) break;
        told = true;
        midway(outcome.streamed.size());
        continue;
      }
      // Advances by exactly the gap to the next delivery; for a reply due 50 ms from now the clock
      // moves 50 ms, so delays and time-outs play out without real waiting.
      RunLoop::main().advance(*next - RunLoop::main().now());
    }
    // Reached only when nothing more was scheduled after midway was told and the completion still
    // had not run.
    if (!done) ADD_FAILURE() << "the scripted transport left a request unanswered";
    return done.value_or(HttpReply{});
  }

 private:
  ScriptedTransport transport_;
};

// Each call makes fresh players, loopback first, so every test plays all its cases against both.
std::vector<std::pair<const char*, std::function<std::unique_ptr<Player>()>>> players() {
  return {{"loopback", [] { return std::make_unique<LoopbackPlayer>(); }},
          {"scripted", [] { return std::make_unique<ScriptedPlayer>(); }}};
}

// Returns the first header whose name matches exactly, with case counted, or nullopt if none does.
std::optional<std::string> headerOf(const HttpHead& head, const std::string& name) {
  for (const auto& [key, value] : head.headers) {
    if (key == name) return value;
  }
  return std::nullopt;
}

TEST(TransportContractTest, EveryScriptGivesTheSameReplyFromBothServers) {
  struct Case {
    const char* what;
    ScriptedReply script;
    std::chrono::milliseconds timeout;
    bool received;
    long status;
    std::optional<std::string> contentType;
    std::string body;
  };
  const std::string big(70 * 1024, 'b');
  const Case cases[] = {
      {"json", ScriptedReply::json(R"({"resultCode":1})"), 5s, true, 200, "application/json", R"({"resultCode":1})"},
      {"an error status", ScriptedReply::error(503, "busy"), 5s, true, 503, "text/html", "busy"},
      {"no content type", ScriptedReply::text("plain", std::nullopt), 5s, true, 200, "text/plain", "plain"},
      {"a redirect, not followed", ScriptedReply::redirect(302, "http://127.0.0.9:9/elsewhere"), 5s, true, 302,
       std::nullopt, ""},
      {"in chunks", ScriptedReply::text(big, "text/plain").inChunks(), 5s, true, 200, "text/plain", big},
      {"late but within the time-out", ScriptedReply::json("{}").after(50ms), 5s, true, 200, "application/json", "{}"},
      {"later than the time-out", ScriptedReply::json("{}").after(2s), 200ms, false, 0, std::nullopt, ""},
      {"a dropped connection", ScriptedReply::dropped(), 5s, false, 0, std::nullopt, ""},
      {"dropped after a delay", ScriptedReply::dropped().after(50ms), 5s, false, 0, std::nullopt, ""},
      {"held and never released", ScriptedReply::text(big, "text/plain").heldAfter(10), 300ms, false, 0,
       std::nullopt, ""},
      {"over the cap", ScriptedReply::text(std::string(2048, 'x'), "text/plain"), 5s, false, 0, std::nullopt, ""},
  };
  for (const auto& [name, make] : players()) {
    auto player = make();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      player->server().reply("/case", c.script);
      HttpRequest request;
      request.url = player->url("case");
      request.timeout = c.timeout;
      // Only the over-the-cap row gets a 1024-byte cap, so its 2048-byte body is refused; the 70
      // KiB chunked row is expected to pass under the default cap.
      request.maxReplyBytes = std::string_view(c.what) == "over the cap" ? 1024 : kDefaultMaxReplyBytes;
      // Each row is played twice per player, once started with a completion and once blocking, and
      // both replies are checked against the same row.
      const HttpReply replies[] = {player->play(request, 0, nullptr).reply, player->performBlocking(request)};
      for (const HttpReply& reply : replies) {
        EXPECT_EQ(reply.received, c.received) << reply.transportError;
        // For a failed reply only a non-empty error is required; status, type and body are not
        // compared.
        if (!c.received) {
          EXPECT_NE(reply.transportError, "");
          continue;
        }
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.contentType, c.contentType);
        EXPECT_EQ(reply.body, c.body);
      }
    }
  }
}

TEST(TransportContractTest, BothServersRecordARequestAlike) {
  for (const auto& [name, make] : players()) {
    SCOPED_TRACE(name);
    auto player = make();
    HttpRequest get;
    // The query mixes a percent-encoded value with a key that has no "=", so the recorded query
    // must decode the first and keep the second with an empty value, while rawQuery stays as sent.
    get.url = player->url("list.do?page=2&name=%E5%B0%8F%E7%8F%AD&flag");
    get.headers = {{"sign", "abc"}, {"sessionId", "S-1"}};
    HttpRequest form;
    form.url = player->url("User/post.do");
    // The "+" and %26 must decode to a space and "&" in the recorded form, while the recorded body
    // keeps the raw text.
    form.body = HttpBody{"application/x-www-form-urlencoded", "a=1&b=x+y%26z"};
    HttpRequest upload;
    upload.url = player->url("up.do");
    // The first part's bytes include a zero byte and CR LF, so a recorder that stopped at a NUL or
    // split on line ends would fail the byte check below.
    upload.multipart = std::vector<MultipartFile>{{"1", "1.png", "image/png", {0xff, 0xd8, 0x00, 0x0d, 0x0a}},
                                                  {"2", "2.png", "image/png", {'x'}}};
    for (const HttpRequest* request : {&get, &form, &upload}) player->play(*request, 0, nullptr);

    const auto recorded = player->server().requests();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].method, "GET");
    EXPECT_EQ(recorded[0].path, "/list.do");
    EXPECT_EQ(recorded[0].rawQuery, "page=2&name=%E5%B0%8F%E7%8F%AD&flag");
    EXPECT_EQ(recorded[0].query, (FormFields{{"page", "2"}, {"name", "小班"}, {"flag", ""}}));
    // Sent as "sign" and looked up as "SIGN", so header lookup is expected to ignore case.
    EXPECT_EQ(recorded[0].header("SIGN"), "abc");
    EXPECT_EQ(recorded[0].header("sessionId"), "S-1");
    EXPECT_EQ(recorded[1].method, "POST");
    EXPECT_EQ(recorded[1].path, "/User/post.do");
    EXPECT_FALSE(recorded[1].hasQuery);
    EXPECT_EQ(recorded[1].form, (FormFields{{"a", "1"}, {"b", "x y&z"}}));
    EXPECT_EQ(recorded[1].body, "a=1&b=x+y%26z");
    EXPECT_EQ(recorded[2].method, "POST");
    ASSERT_EQ(recorded[2].parts.size(), 2u);
    EXPECT_EQ(recorded[2].parts[0].name, "1");
    EXPECT_EQ(recorded[2].parts[0].filename, "1.png");
    EXPECT_EQ(recorded[2].parts[0].contentType, "image/png");
    EXPECT_EQ(recorded[2].parts[0].bytes, std::string("\xff\xd8\x00\x0d\x0a", 5));
    EXPECT_EQ(recorded[2].parts[1].bytes, "x");
    EXPECT_TRUE(recorded[2].header("Content-Type").value_or("").starts_with("multipart/form-data"));
  }
}

TEST(TransportContractTest, AStreamedBodyComesAfterItsHeadAndAHeldOneWaitsForItsReleaseOrCut) {
  const std::string audio(300 * 1024, 'a');
  struct Case {
    const char* what;
    ScriptedReply script;
    std::optional<std::uint64_t> length;
    std::size_t midway;
    bool cut;
  };
  const Case cases[] = {
      {"announced", ScriptedReply::text(audio, "audio/mpeg"), audio.size(), 0, false},
      {"in chunks", ScriptedReply::text(audio, "audio/mpeg").inChunks(), std::nullopt, 0, false},
      {"held half way", ScriptedReply::text(audio, "audio/mpeg").heldAfter(100 * 1024), audio.size(), 100 * 1024,
       false},
      {"cut half way", ScriptedReply::text(audio, "audio/mpeg").heldAfter(100 * 1024), audio.size(), 100 * 1024, true},
  };
  for (const auto& [name, make] : players()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      // Each case gets a fresh player and server, so held replies and recorded requests from one
      // case do not reach the next.
      auto player = make();
      // Copies the row's script before adding a header, leaving the row untouched for the next
      // player.
      ScriptedReply script = c.script;
      script.headers.emplace_back("X-Story", "bear");
      player->server().reply("/story.mp3", script);
      HttpRequest request;
      request.url = player->url("story.mp3");
      std::size_t beforeRelease = 0;
      Outcome outcome = player->play(request, c.midway, [&](std::size_t arrived) {
        beforeRelease = arrived;
        if (c.cut) {
          player->server().cutHeldReplies();
        } else {
          player->server().releaseHeldReplies();
        }
      });
      // With midway 0, midway is told at once and the count it sees is not checked.
      if (c.midway > 0) {
        EXPECT_EQ(beforeRelease, c.midway) << "a held body stops where it is held";
      }
      ASSERT_TRUE(outcome.head);
      if (c.cut) {
        EXPECT_FALSE(outcome.reply.received);
        // A cut reply fails, but the bytes taken before the hold stay streamed: exactly the first
        // 100 KiB.
        EXPECT_EQ(outcome.streamed, audio.substr(0, c.midway));
        continue;
      }
      ASSERT_TRUE(outcome.reply.received) << outcome.reply.transportError;
      // With onBody taking the pieces, the finished reply carries no body of its own.
      EXPECT_EQ(outcome.reply.body, "");
      EXPECT_EQ(outcome.streamed, audio);
      EXPECT_EQ(outcome.head->status, 200);
      // Announced rows expect the 300 KiB length here; the chunked row expects none.
      EXPECT_EQ(outcome.head->contentLength, c.length);
      EXPECT_EQ(headerOf(*outcome.head, "X-Story"), "bear");
    }
  }
}

TEST(TransportContractTest, AReaderThatWaitsIsOfferedTheSamePieceOnceResumedOrTimesOut) {
  std::string audio(300 * 1024, '\0');
  // The pattern repeats every 251 bytes, so a piece lost, doubled or shifted changes the content
  // even when the length is right, which a single repeated byte would not show.
  for (std::size_t i = 0; i < audio.size(); ++i) audio[i] = static_cast<char>(i * 7 % 251);
  struct Case {
    const char* what;
    ScriptedReply script;
    bool resumed;
  };
  const Case cases[] = {
      {"announced", ScriptedReply::text(audio, "audio/mpeg"), true},
      {"in chunks", ScriptedReply::text(audio, "audio/mpeg").inChunks(), true},
      {"never resumed", ScriptedReply::text(audio, "audio/mpeg"), false},
  };
  for (const auto& [name, make] : players()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      auto player = make();
      player->server().reply("/story.mp3", c.script);
      HttpRequest request;
      request.url = player->url("story.mp3");
      // Resumed rows get 30 s; the unresumed one gets 300 ms, so the transfer times out while the
      // reader is still waiting.
      request.timeout = c.resumed ? 30s : 300ms;
      // The reader waits once, past 100 KiB, until the test resumes it.
      std::mutex mutex;
      std::condition_variable asked;
      int waits = 0;
      Gate gate = [&](std::size_t streamed) {
        std::lock_guard lock(mutex);
        // Asks to wait only once, at the first piece offered at or past 100 KiB streamed; every
        // later offer, including that same piece offered again after resume, is taken.
        if (waits > 0 || streamed < 100 * 1024) return false;
        ++waits;
        asked.notify_all();
        return true;
      };
      Outcome outcome = player->play(
          request, 100 * 1024,
          [&](std::size_t) {
            std::unique_lock lock(mutex);
            // Midway may be reached before the gate has refused a piece, so this waits under the
            // gate's mutex until it has; only then is the transfer that play started resumed.
            ASSERT_TRUE(asked.wait_for(lock, 30s, [&] { return waits > 0; }));
            if (c.resumed) player->transport().resume(player->lastTransfer());
          },
          gate);
      // Exactly one wait shows that the piece offered again after resume was taken rather than
      // refused a second time.
      EXPECT_EQ(waits, 1);
      if (!c.resumed) {
        EXPECT_FALSE(outcome.reply.received);
        EXPECT_NE(outcome.reply.transportError.find("timed out"), std::string::npos) << outcome.reply.transportError;
        continue;
      }
      ASSERT_TRUE(outcome.reply.received) << outcome.reply.transportError;
      EXPECT_EQ(outcome.streamed.size(), audio.size());
      EXPECT_TRUE(outcome.streamed == audio) << "a piece was lost, doubled or moved";
    }
  }
}

}  // namespace
}  // namespace platform
