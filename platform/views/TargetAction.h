#pragma once
// Target-action lists of controls and gesture recognisers. A target is the owner's
// address and an action name; each pair is held once, as the phone does, so adding
// the same pair again only replaces its function.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

template <typename... Args>
class ActionList {
 public:
  void add(const void* target, std::string action, std::function<void(Args...)> fn) {
    for (auto& e : entries_) {
      if (e.target == target && e.action == action) {
        e.fn = std::move(fn);
        return;
      }
    }
    entries_.push_back({target, std::move(action), std::move(fn)});
  }

  // An empty action removes every action of the target; a null target with an empty
  // action removes everything.
  void remove(const void* target, std::string_view action) {
    std::erase_if(entries_, [&](const Entry& e) {
      return (target == nullptr || e.target == target) && (action.empty() || e.action == action);
    });
  }

  bool contains(const void* target, std::string_view action) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.target == target && e.action == action; });
  }
  std::size_t size() const { return entries_.size(); }
  std::vector<std::string> actionNames() const {
    std::vector<std::string> names;
    for (const auto& e : entries_) names.push_back(e.action);
    return names;
  }

  // Runs each action in the order added, from a copy so an action may change the list.
  void invoke(Args... args) const {
    auto copy = entries_;
    for (const auto& e : copy) {
      if (e.fn) e.fn(args...);
    }
  }

 private:
  struct Entry {
    const void* target;
    std::string action;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
