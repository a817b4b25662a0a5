#pragma once
// Work that leaves the user-interface thread: a small pool for background jobs and
// a serial queue that runs its jobs one at a time (the local store's statements).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform {

class TaskThreads {
 public:
  explicit TaskThreads(unsigned count);
  TaskThreads(const TaskThreads&) = delete;
  TaskThreads& operator=(const TaskThreads&) = delete;

  // Runs every job given before it, then joins the threads.
  ~TaskThreads();
  // Once stopped, a job given is destroyed at once on the giver's thread, never run.
  void async(std::function<void()> job);
  bool isWorkerThread() const;
  // At the end of the process: drops the jobs not yet begun (destroyed on the calling
  // thread), lets the running ones finish and joins the threads. From a worker of its
  // own it only drops and refuses: a thread cannot join itself.
  void stop();
  // Waits until no job is queued or running, at most `limit`; false on time-out.
  bool waitUntilIdle(std::chrono::milliseconds limit);

 private:
  void work();
  void join();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  bool draining_ = false;
  std::vector<std::thread> threads_;
  std::vector<std::thread::id> ids_;  // read without a lock while threads_ is joined
  std::mutex joining_;
};

// A small pool. runInBackground (core/InBackground.h) runs a job here and hands its
// result to the user-interface thread.
class BackgroundQueue {
 public:
  static BackgroundQueue& shared();
  void async(std::function<void()> job) { threads_.async(std::move(job)); }
  // For the test driver, between tests: no job may outlive the test that gave it.
  bool waitUntilIdle(std::chrono::milliseconds limit) { return threads_.waitUntilIdle(limit); }
  // At the end of the process: see TaskThreads::stop.
  void stop() { threads_.stop(); }

 private:
  BackgroundQueue() : threads_(4) {}
  TaskThreads threads_;
};

// One worker thread: jobs run one at a time in the order given.
class SerialQueue {
 public:
  SerialQueue() : threads_(1) {}

  void async(std::function<void()> job) { threads_.async(std::move(job)); }

  // Runs `job` on the queue and waits for its result; from the queue's own thread
  // it runs at once, so a job may call back into its owner.
  template <class F>
  auto sync(F&& job) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    if (threads_.isWorkerThread()) return job();
    std::packaged_task<R()> task(std::forward<F>(job));
    auto result = task.get_future();
    threads_.async([&task] { task(); });
    return result.get();
  }

 private:
  TaskThreads threads_;
};

}  // namespace platform
