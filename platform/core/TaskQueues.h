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

// One worker thread: jobs run one at a time in the order given. A job given to sync
// runs on the caller's own thread once every job given before it has run, as a
// serial queue on the phone does: the caller waits for its result anyway, and waking
// the worker for it would cost two hand-offs between threads.
class SerialQueue {
 public:
  SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;
  // Runs every job given before it, then joins the thread.
  ~SerialQueue();

  void async(std::function<void()> job);

  // Runs `job` in its turn and returns its result. A job of this queue that calls sync
  // runs the inner job at once, so a job may call back into its owner.
  template <class F>
  auto sync(F&& job) -> std::invoke_result_t<F> {
    if (isRunningHere()) return job();
    Turn turn(*this);
    return job();
  }

 private:
  // The queue held by the calling thread from its turn until it goes.
  class Turn {
   public:
    explicit Turn(SerialQueue& queue);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    SerialQueue& queue_;
  };
  // A caller of sync waiting in the line for its turn.
  struct Waiter {
    std::thread::id thread;
    bool granted = false;
  };
  // An entry of the line: a job for the worker, or a caller of sync to let run.
  struct Entry {
    std::function<void()> job;
    Waiter* waiter = nullptr;
  };

  bool isRunningHere();
  void work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Entry> line_;
  std::thread::id holder_;  // the thread whose job runs now; none while the queue is free
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace platform
