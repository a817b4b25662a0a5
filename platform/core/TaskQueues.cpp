/*
 * Runs jobs off the calling thread. TaskThreads shares one deque among fixed workers: the
 * destructor lets them empty it, while stop discards what has not begun. SerialQueue puts queued
 * jobs and callers of sync in one line, and holder_ names the only thread that may run; the worker
 * hands holder_ to a waiting caller, whose Turn gives it back.
 */
#include "core/TaskQueues.h"

#include <algorithm>

namespace platform {

TaskThreads::TaskThreads(unsigned count) {
  for (unsigned i = 0; i < count; ++i) {
    threads_.emplace_back([this] { work(); });
    ids_.push_back(threads_.back().get_id());
  }
}

TaskThreads::~TaskThreads() {
  {
    std::lock_guard lock(mutex_);
    draining_ = true;
  }
  wake_.notify_all();
  join();
}

void TaskThreads::stop() {
  std::deque<std::function<void()>> dropped;  // destroyed outside the lock
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  idle_.notify_all();
  if (!isWorkerThread()) join();
}

void TaskThreads::join() {
  // Both the destructor and stop may reach here; the lock keeps two threads from joining the same
  // workers at once.
  std::lock_guard joining(joining_);
  for (auto& t : threads_) {
    if (t.joinable()) t.join();
  }
}

void TaskThreads::async(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

bool TaskThreads::isWorkerThread() const {
  return std::find(ids_.begin(), ids_.end(), std::this_thread::get_id()) != ids_.end();
}

bool TaskThreads::waitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return jobs_.empty() && running_ == 0; });
}

void TaskThreads::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || draining_ || !jobs_.empty(); });
      // With only draining_ set, a worker returns once jobs_ is empty, so queued jobs still run;
      // with stopping_ it returns at once.
      if (stopping_ || jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Counted under the same lock as the pop, so waitUntilIdle never sees an empty deque and
      // zero running while a job sits between the two.
      ++running_;
    }
    job();
    // What the job held goes before it counts as done.
    job = nullptr;
    {
      std::lock_guard lock(mutex_);
      --running_;
    }
    idle_.notify_all();
  }
}

SerialQueue::SerialQueue() : thread_([this] { work(); }) {}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SerialQueue::async(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    line_.push_back({std::move(job), nullptr});
  }
  changed_.notify_all();
}

bool SerialQueue::isRunningHere() {
  std::lock_guard lock(mutex_);
  return holder_ == std::this_thread::get_id();
}

SerialQueue::Turn::Turn(SerialQueue& queue) : queue_(queue) {
  std::unique_lock lock(queue_.mutex_);
  // With nothing queued and no holder, the caller takes the queue itself, without waking the
  // worker.
  if (queue_.line_.empty() && queue_.holder_ == std::thread::id()) {
    queue_.holder_ = std::this_thread::get_id();
    return;
  }
  // The worker lets this caller run when the line reaches it, and hands the queue over.
  Waiter waiter{std::this_thread::get_id()};
  // The waiter lives on this stack; the pointer stays valid because this thread blocks here until
  // the worker sets granted.
  queue_.line_.push_back({nullptr, &waiter});
  queue_.changed_.notify_all();
  queue_.changed_.wait(lock, [&] { return waiter.granted; });
}

SerialQueue::Turn::~Turn() {
  {
    std::lock_guard lock(queue_.mutex_);
    queue_.holder_ = std::thread::id();
  }
  queue_.changed_.notify_all();
}

void SerialQueue::work() {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock lock(mutex_);
  for (;;) {
    // One condition variable serves the worker and every waiting caller, hence notify_all
    // throughout; the worker moves on only while no thread holds the queue.
    changed_.wait(lock, [this] { return holder_ == std::thread::id() && (ending_ || !line_.empty()); });
    // An empty line gets here only with ending_ set, so the destructor's join waits for every job
    // given before it.
    if (line_.empty()) return;
    Entry entry = std::move(line_.front());
    line_.pop_front();
    if (entry.waiter) {
      holder_ = entry.waiter->thread;
      entry.waiter->granted = true;
      changed_.notify_all();
      continue;
    }
    holder_ = self;
    lock.unlock();
    entry.job();
    // What the job held goes before the next one runs.
    entry.job = nullptr;
    lock.lock();
    holder_ = std::thread::id();
  }
}

BackgroundQueue& BackgroundQueue::shared() {
  static BackgroundQueue queue;
  return queue;
}

}  // namespace platform
