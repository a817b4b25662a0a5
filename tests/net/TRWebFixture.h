#pragma once
// A client pointed at a fake server, with the run loop on a virtual clock and the
// app's hooks recorded.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "kits/IMKit.h"
#include "net/TRWeb.h"
#include "testing/FakeServer.h"

namespace pondtest {

// One callback as the caller saw it.
struct Answer {
  std::string kind;  // "success", "failure" or "error"
  platform::Json root;
  std::optional<std::string> message;
  std::int32_t code = 0;
  bool onLoopThread = platform::RunLoop::main().isLoopThread();
};

class TRWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    web.reset();
    platform::IMKit::shared().reset();
    platform::RunLoop::main().reset(clock);
    web.setBaseURL(server.baseURL());
    web.setPositioningURL(server.baseURL() + "User/");
    web.setHooks({[this] { return sessionId; }, [this] { ++hudHides; },
                  [this](TRWeb::Screen screen, std::optional<std::string> message) {
                    roads.push_back({std::move(screen), std::move(message)});
                  }});
  }

  void TearDown() override { web.reset(); }

  TRWeb::ReplyCallback onSuccess() {
    return [this](const platform::Json& root, const std::optional<std::string>& message, std::int32_t code) {
      answers.push_back({"success", root, message, code});
    };
  }
  TRWeb::ReplyCallback onFailure() {
    return [this](const platform::Json& root, const std::optional<std::string>& message, std::int32_t code) {
      answers.push_back({"failure", root, message, code});
    };
  }
  TRWeb::ErrorCallback onError() {
    return [this] { answers.push_back({"error", nullptr, std::nullopt, 0}); };
  }

  void get(const std::string& endpoint, const TRWeb::Params& params = {}, TRWeb::Screen screen = nullptr) {
    web.sendURL(endpoint, params, std::move(screen), onSuccess(), onFailure(), onError());
  }

  // How long the waits below pump at most: no starved machine (a sanitizer build beside
  // busy loops, decoding a 4 MB reply) takes this long, so only a lost callback reaches it.
  static constexpr platform::Millis kWaitBoundMs = 120'000;

  // Pumps the run loop until `count` callbacks in all have come.
  bool waitForAnswers(std::size_t count) {
    return platform::RunLoop::main().runUntil([&] { return answers.size() >= count; }, kWaitBoundMs);
  }

  // Pumps until the expiry's HUD hide has run `count` times in all.
  bool waitForHudHides(int count) {
    return platform::RunLoop::main().runUntil([&] { return hudHides >= count; }, kWaitBoundMs);
  }

  struct Road {
    TRWeb::Screen screen;
    std::optional<std::string> message;
  };

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
  TRWeb& web = TRWeb::share();
  platform::FakeServer server;
  std::optional<std::string> sessionId;
  int hudHides = 0;
  std::vector<Road> roads;
  std::vector<Answer> answers;
};

}  // namespace pondtest
