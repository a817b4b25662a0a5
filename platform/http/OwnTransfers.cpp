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
        if (auto held = state.lock()) {
          std::lock_guard lock(held->mutex);
          held->running.erase(key);
        }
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
}

}  // namespace platform
