/*
 * Tests OwnTransfers against a HandTransport that SetUp installs as the transport before each test
 * and TearDown removes after it. Each test starts one transfer through an OwnTransfers, and the
 * test relies on that call reaching HandTransport::startTransfer, which keeps the completion.
 * complete() then runs that completion on a thread of its own, standing in for the network thread.
 * The two tests check that destroying the owner waits for a completion already under way, and that
 * such a completion can call cancelAll on its own owner without waiting on itself.
 */
#include "http/OwnTransfers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

// A transport whose one transfer completes when the test says, on a thread of its own,
// as the network thread would.
class HandTransport : public HttpTransport {
 public:
  TransferId startTransfer(HttpRequest, Completion done) override {
    done_ = std::move(done);
    return 1;
  }
  void cancel(TransferId) override {}
  void cancelAll() override {}
  void resume(TransferId) override {}
  HttpReply performTransfer(const HttpRequest&) override { return {}; }
  void stop() override {}

  // Moves the kept completion into a new thread and runs it there with an empty reply; the caller
  // must join the thread it returns.
  std::thread complete() {
    return std::thread([done = std::move(done_)] { done(HttpReply{}); });
  }

 private:
  Completion done_;
};

class OwnTransfersTest : public ::testing::Test {
 protected:
  void SetUp() override { HttpTransport::install(transport); }
  void TearDown() override { HttpTransport::install(nullptr); }
  std::shared_ptr<HandTransport> transport = std::make_shared<HandTransport>();
};

TEST_F(OwnTransfersTest, TheOwnerGoesOnlyOnceACompletionThatHadBegunHasEnded) {
  auto owner = std::make_unique<OwnTransfers>();
  std::atomic<bool> ownerGone = false;
  std::atomic<bool> sawOwnerGone = false;
  std::promise<void> begun;
  owner->start({}, [&](HttpReply) {
    begun.set_value();
    // Long enough for the owner's end to overtake this completion if nothing held it back.
    std::this_thread::sleep_for(200ms);
    sawOwnerGone = ownerGone.load();
  });
  std::thread network = transport->complete();
  begun.get_future().wait();
  // The reset comes only after begun, so the completion is already sleeping; the test expects
  // reset to block until it returns, so ownerGone turns true only after the completion has read
  // it.
  owner.reset();
  ownerGone = true;
  network.join();
  EXPECT_FALSE(sawOwnerGone) << "the owner went while its completion still ran";
}

TEST_F(OwnTransfersTest, ACompletionMayCancelItsOwnersTransfersWithoutWaitingForItself) {
  OwnTransfers owner;
  std::promise<void> finished;
  owner.start({}, [&](HttpReply) {
    // Called from inside the completion; if cancelAll waited for running completions it would wait
    // on this one, finished would never be set, and the 10 s wait below would fail.
    owner.cancelAll();
    finished.set_value();
  });
  std::thread network = transport->complete();
  EXPECT_EQ(finished.get_future().wait_for(10s), std::future_status::ready);
  network.join();
}

}  // namespace
}  // namespace platform
