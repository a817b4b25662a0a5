#pragma once
// The transfers one owner (a client, a loader) started on the process's transport, so
// that the owner can drop its own without touching anyone else's. A transfer is held
// from its start until its completion ends. Thread-safe; going away cancels what is
// left and waits for a completion already running, so none outlives its owner.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "http/HttpTransport.h"

namespace platform {

class OwnTransfers {
 public:
  OwnTransfers() = default;
  ~OwnTransfers() { cancelAll(); }
  OwnTransfers(const OwnTransfers&) = delete;
  OwnTransfers& operator=(const OwnTransfers&) = delete;

  // Starts `request` on HttpTransport::shared().
  void start(HttpRequest request, HttpTransport::Completion done);
  // Cancels every transfer started here whose completion has not begun
  // (HttpTransport::cancel: returns once they are let go), then waits for the
  // completions that had begun on other threads to end.
  void cancelAll();

 private:
  struct State {
    std::mutex mutex;
    std::uint64_t nextKey = 1;
    std::map<std::uint64_t, std::pair<std::shared_ptr<HttpTransport>, TransferId>> running;
    std::multiset<std::thread::id> completing;  // the threads running a completion now
    std::condition_variable completed;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
