#pragma once
// Work that leaves the user-interface thread and comes back with its result:
// runInBackground(work, then) runs work() on the background queue, then posts
// then(result) to the user-interface run loop. Jobs run side by side, so results come
// back in the order they are ready, not the order asked.
//
// - The result is moved from work to then, never copied: it may be move-only. When
//   work returns nothing, then takes nothing.
// - work runs on a pool thread while the run loop goes on: it must touch no view,
//   screen or other user-interface state, only what it was given.
// - Both callables are let go on the user-interface thread, after then has run, so
//   then may hold its screen strongly.
// - An exception escaping work is rethrown on the user-interface thread by the task
//   that would have called then (then is not called): a failed job is as loud as a
//   failed callback, never lost on a pool thread.

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/RunLoop.h"
#include "core/TaskQueues.h"

namespace platform {

template <class Work, class Then>
void runInBackground(Work work, Then then) {
  using Result = std::invoke_result_t<Work&>;
  static_assert(!std::is_reference_v<Result>, "work hands back its result by value");
  struct NoResult {};
  using Held = std::conditional_t<std::is_void_v<Result>, NoResult, Result>;
  struct Job {
    Work work;
    Then then;
    std::optional<Held> result;
    std::exception_ptr failure;
  };
  // One shared job travels from this thread to the pool and on to the run loop; each
  // hop moves it, so the run loop's task holds the last reference.
  auto job = std::make_shared<Job>(Job{std::move(work), std::move(then), std::nullopt, nullptr});
  // Made before the pool, the loop outlives the pool whose jobs post to it.
  RunLoop& loop = RunLoop::main();
  BackgroundQueue::shared().async([&loop, job = std::move(job)]() mutable {
    try {
      if constexpr (std::is_void_v<Result>) {
        job->work();
      } else {
        job->result.emplace(job->work());
      }
    } catch (...) {
      job->failure = std::current_exception();
    }
    loop.post([job = std::move(job)] {
      if (job->failure) std::rethrow_exception(job->failure);
      if constexpr (std::is_void_v<Result>) {
        job->then();
      } else {
        job->then(std::move(*job->result));
      }
    });
  });
}

}  // namespace platform
