#include "http/OwnTransfers.h"

#include <vector>

namespace platform {

void OwnTransfers::start(HttpRequest request, HttpTransport::Completion done) {
  auto transport = HttpTransport::shared();
  // Held while the transfer starts: a completion that comes at once waits until the
  // transfer is written down, so it always finds itself to strike out.
  std::lock_guard lock(state_->mutex);
  const std::uint64_t key = state_->nextKey++;
  const TransferId id = transport->start(
      std::move(request), [state = std::weak_ptr<State>(state_), key, done = std::move(done)](HttpReply reply) {
        auto held = state.lock();
        if (!held) {
          if (done) done(std::move(reply));
          return;
        }
        const auto self = std::this_thread::get_id();
        {
          std::lock_guard lock(held->mutex);
          held->running.erase(key);
          held->completing.insert(self);
        }
        // Struck out even when the completion throws, so that a cancel never waits for nothing.
        struct Ending {
          State& state;
          std::thread::id thread;
          ~Ending() {
            std::lock_guard lock(state.mutex);
            state.completing.erase(state.completing.find(thread));
            state.completed.notify_all();
          }
        } ending{*held, self};
        if (done) done(std::move(reply));
      });
  state_->running.emplace(key, std::make_pair(std::move(transport), id));
}

void OwnTransfers::cancelAll() {
  decltype(State::running) running;
  {
    std::lock_guard lock(state_->mutex);
    running.swap(state_->running);
  }
  for (auto& [key, transfer] : running) transfer.first->cancel(transfer.second);
  // A completion that began before the cancel still runs and may use its owner; one
  // that runs on this very thread is the caller itself, and waits for nobody.
  const auto self = std::this_thread::get_id();
  std::unique_lock lock(state_->mutex);
  state_->completed.wait(lock, [this, self] { return state_->completing.size() == state_->completing.count(self); });
}

}  // namespace platform
