/*
 * Keeps observers as shared entries in a vector, in the order added, under one mutex; post copies
 * the entries that hear a notification while locked, then calls them with the lock released, so an
 * observer may post, add or remove. Removal marks an entry as removed as well as erasing it, which
 * is how a post already holding a copy skips it. Entries whose weakly held target has expired are
 * purged on each add and each post.
 */
#include "core/NotificationCenter.h"

#include <algorithm>
#include <atomic>

#include "core/NeverDestroyed.h"

namespace platform {

struct NotificationCenter::Entry {
  ObserverId id = 0;
  std::string name;
  const void* object = nullptr;
  // Target observers: the target's address and a weak hold on it.
  const void* target = nullptr;
  // Empty for block observers, whose target is null, so targetGone never looks at it.
  std::weak_ptr<const void> owner;
  NotificationBlock call;
  // Set on removal, so a post already under way on this thread skips it.
  std::atomic<bool> removed = false;

  bool targetGone() const { return target != nullptr && owner.expired(); }
  bool hears(const Notification& n) const { return name == n.name && (object == nullptr || object == n.object); }
};

NotificationCenter& NotificationCenter::defaultCenter() {
  static NeverDestroyed<NotificationCenter> center;
  return center.get();
}

ObserverId NotificationCenter::add(std::string name, const void* object, const void* target,
                                   std::weak_ptr<const void> owner, NotificationBlock call) {
  auto entry = std::make_shared<Entry>();
  entry->name = std::move(name);
  entry->object = object;
  entry->target = target;
  entry->owner = std::move(owner);
  entry->call = std::move(call);
  std::lock_guard lock(mutex_);
  // Purging here as well as in post keeps a centre that is added to but never posted from from
  // piling up dead entries.
  dropGoneTargets();
  entry->id = nextId_++;
  entries_.push_back(entry);
  return entry->id;
}

ObserverId NotificationCenter::addObserver(std::string name, const void* object, NotificationBlock block) {
  return add(std::move(name), object, nullptr, {}, std::move(block));
}

void NotificationCenter::removeWhere(const std::function<bool(const Entry&)>& match) {
  std::vector<std::shared_ptr<Entry>> removed;  // blocks are destroyed outside the lock
  std::lock_guard lock(mutex_);
  // stable_partition keeps the remaining observers in their added order, which is the order post
  // calls them in.
  auto gone = std::stable_partition(entries_.begin(), entries_.end(), [&](const auto& e) { return !match(*e); });
  for (auto it = gone; it != entries_.end(); ++it) {
    (*it)->removed = true;
    removed.push_back(std::move(*it));
  }
  entries_.erase(gone, entries_.end());
}

void NotificationCenter::dropGoneTargets() {
  std::erase_if(entries_, [](const auto& e) {
    if (!e->targetGone()) return false;
    e->removed = true;
    return true;
  });
}

void NotificationCenter::removeObserver(ObserverId id) {
  removeWhere([id](const Entry& e) { return e.id == id; });
}

void NotificationCenter::removeObserver(const void* target) {
  if (target == nullptr) return;
  removeWhere([target](const Entry& e) { return e.target == target; });
}

void NotificationCenter::removeObserver(const void* target, std::string_view name) {
  if (target == nullptr) return;
  removeWhere([target, name](const Entry& e) { return e.target == target && e.name == name; });
}

void NotificationCenter::removeAllObservers() {
  removeWhere([](const Entry&) { return true; });
}

std::size_t NotificationCenter::observerCount(std::string_view name) const {
  std::lock_guard lock(mutex_);
  // Expired targets are left out of the count without being erased, as this method is const.
  auto live = [name](const auto& e) { return e->name == name && !e->targetGone(); };
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live));
}

void NotificationCenter::post(const Notification& notification) {
  std::vector<std::shared_ptr<Entry>> hearing;
  {
    std::lock_guard lock(mutex_);
    dropGoneTargets();
    for (const auto& e : entries_) {
      if (e->hears(notification)) hearing.push_back(e);
    }
  }
  for (const auto& e : hearing) {
    // The flag is read again here because an earlier observer of this same post may have removed
    // this one.
    if (!e->removed) e->call(notification);
  }
}

}  // namespace platform
