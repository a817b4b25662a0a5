#pragma once
// An in-process transport for the test driver. It answers every request for its base
// address from the scripts (testing/ServerScript.h) on the run loop's virtual clock and
// records the request as it starts:
// - a delay is a timer; a reply later than its request's time-out is a time-out error
//   at the time-out;
// - a dropped connection is a transport error at its moment (after its delay);
// - a held body hands over its first bytes, and the rest once the test releases it (a
//   time-out first ends it with an error); a reply larger than its request's cap is
//   refused;
// - a streamed body goes to its reader in pieces of 16 KiB; a reader that answers
//   `later` gets the same piece again once resumed, at that moment (a time-out first
//   ends it with an error);
// - a redirect comes back as it is; a request for any other host finds no server.
// Completions, onHead and onBody run on the run loop's thread.
//
// The network moves only while the driver lets time pass or waits for replies
// (open() .. close()): a request started while it is shut waits at its moment and is
// scheduled as soon as it opens, so what a tap sends is not answered before the tap
// returns. A blocking perform() answers at once from the scripts without moving the
// clock (a delay shorter than the time-out is not waited).

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/Clock.h"
#include "http/HttpTransport.h"
#include "testing/ServerScript.h"

namespace platform {

class ScriptedTransport : public HttpTransport, public ServerScript {
 public:
  static constexpr const char* kDefaultBaseURL = "http://scripted.test/";

  explicit ScriptedTransport(std::string baseURL = kDefaultBaseURL);
  ~ScriptedTransport() override;

  std::string baseURL() const override { return baseURL_; }

  void cancel(TransferId id) override;
  void cancelAll() override;
  void resume(TransferId id) override;
  void stop() override;

  // Lets the network move (calls nest); close() shuts it again.
  void open();
  void close();
  // When the next scheduled answer is due; none when nothing is scheduled.
  std::optional<Millis> nextDelivery() const;

 protected:
  TransferId startTransfer(HttpRequest request, Completion done) override;
  HttpReply performTransfer(const HttpRequest& request) override;

 private:
  struct Transfer;
  struct Step;
  void heldRepliesWereReleased() override;
  void heldRepliesWereCut() override;
  // Held transfers go on: with the rest of their body, or cut off with an error.
  void endHolds(bool cut);
  // Under the lock: a timer for the transfer's next step while the network is open.
  void scheduleLocked(TransferId id, Transfer& transfer);
  void runStep(TransferId id);

  const std::string baseURL_;
  mutable std::mutex mutex_;
  std::map<TransferId, std::unique_ptr<Transfer>> transfers_;
  TransferId nextId_ = 1;
  int openDepth_ = 0;
  bool stopped_ = false;
};

}  // namespace platform
