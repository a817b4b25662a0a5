#pragma once
// Work that leaves the user-interface thread and comes back with its result:
// inBackground(work, then) runs work() on the background queue, then runs
// then(result) on the user-interface run loop.
//
// work must touch no view or screen, only what it was given. then, and what it holds
// (a screen, kept alive until its result has landed), is let go on the user-interface
// thread after it has run.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/RunLoop.h"
#include "core/TaskQueues.h"

namespace classnews {

template <class Work, class Then>
void inBackground(Work work, Then then) {
  using Result = std::invoke_result_t<Work&>;
  struct Job {
    Work work;
    Then then;
    std::optional<Result> result;
  };
  auto job = std::make_shared<Job>(Job{std::move(work), std::move(then), std::nullopt});
  platform::RunLoop& loop = platform::RunLoop::main();
  platform::BackgroundQueue::shared().async([&loop, job = std::move(job)]() mutable {
    job->result.emplace(job->work());
    // The posted task takes the last reference, so the job ends on the loop's thread.
    loop.post([job = std::move(job)] { job->then(std::move(*job->result)); });
  });
}

}  // namespace classnews
