#pragma once
// The notification centre: a board where one part of the program posts a named
// notification and the parts that observe that name hear it, neither knowing the other.
//
// A notification carries its name, its object and its user info:
// - the object is the poster, by address only: an observer that named an object when it
//   was added hears only that poster's notifications, and an observer may compare it
//   with a poster it knows; nobody reaches the poster through it, as it may be gone;
// - the user info holds named values of any type (value<T>(key) reads one).
//
// Observers, called in the order they were added:
// - a member function of a target, held weakly: the target is kept alive while its
//   function runs, and once the target has gone the observer is removed by itself, so
//   nothing is ever called on a destroyed object (removeObserver(target) also removes it);
// - a block, held strongly until removeObserver(id) with the id its add returned: a
//   block that captures its owner should capture it weakly.
//
// Threads: every call is safe from any thread. A post calls its observers on the
// posting thread before it returns, blocks and targets alike, as the phone does with a
// block observer added without a queue: an observer that touches screens while the
// poster may be another thread posts its work to the run loop itself. No lock is held
// while an observer runs, so it may post, add and remove. An observer removed during a
// post on the same thread, by an earlier observer of that post, is not called; one
// removed from another thread may still be running, or be called once more by a post
// that had already begun.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using UserInfo = std::map<std::string, std::any, std::less<>>;

struct Notification {
  std::string name;
  const void* object = nullptr;
  UserInfo userInfo;

  // The value under `key` when it holds a T; none otherwise.
  template <class T>
  const T* value(std::string_view key) const {
    auto it = userInfo.find(key);
    return it == userInfo.end() ? nullptr : std::any_cast<T>(&it->second);
  }
};

using ObserverId = std::uint64_t;
using NotificationBlock = std::function<void(const Notification&)>;

class NotificationCenter {
 public:
  // The process's one centre; never destroyed.
  static NotificationCenter& defaultCenter();

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // Observes `name` (from `object` only, unless it is null) with a block.
  ObserverId addObserver(std::string name, const void* object, NotificationBlock block);

  // Observes `name` (from `object` only, unless it is null) with target->*method, the
  // target held weakly.
  template <class T>
  ObserverId addObserver(const std::shared_ptr<T>& target, void (T::*method)(const Notification&), std::string name,
                         const void* object = nullptr) {
    std::weak_ptr<T> weak = target;
    return add(std::move(name), object, target.get(), weak, [weak, method](const Notification& n) {
      if (auto t = weak.lock()) ((*t).*method)(n);
    });
  }

  void removeObserver(ObserverId id);
  // Every observer whose target is `target`.
  void removeObserver(const void* target);
  // The observers of `name` whose target is `target`.
  void removeObserver(const void* target, std::string_view name);
  // Forgets every observer; the test driver and the console start from none.
  void removeAllObservers();

  // The observers of `name` that can still be called (their target, if any, is there).
  std::size_t observerCount(std::string_view name) const;

  void post(const Notification& notification);
  void post(std::string name, const void* object = nullptr, UserInfo userInfo = {}) {
    post(Notification{std::move(name), object, std::move(userInfo)});
  }

 private:
  struct Entry;

  ObserverId add(std::string name, const void* object, const void* target, std::weak_ptr<const void> owner,
                 NotificationBlock call);
  void removeWhere(const std::function<bool(const Entry&)>& match);
  void dropGoneTargets();

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Entry>> entries_;
  ObserverId nextId_ = 1;
};

}  // namespace platform
