#pragma once
// When a table or a collection view loads for the first time: on the run-loop turn
// after it is ready (in a superview, with a data source), as the phone loads it at its
// first layout, unless the app reloaded it before then.

#include <memory>

#include "core/RunLoop.h"
#include "views/View.h"

namespace platform {

class FirstLoad {
 public:
  bool done() const { return loaded_; }
  // Every reload counts: a first load still waiting then does nothing.
  void markDone() { loaded_ = true; }

  // Posts `view`'s first reloadData, once. `ListView` has hasLoaded() and reloadData().
  template <class ListView>
  void schedule(ListView& view) {
    if (loaded_ || posted_) return;
    posted_ = true;
    std::weak_ptr<View> weak = view.weak_from_this();
    RunLoop::main().post([weak] {
      auto self = std::static_pointer_cast<ListView>(weak.lock());
      if (self && !self->hasLoaded()) self->reloadData();
    });
  }

 private:
  bool loaded_ = false;
  bool posted_ = false;
};

}  // namespace platform
