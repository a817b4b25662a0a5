#pragma once
// The views a table or a collection view lays out as its content (cells, headers,
// footers), kept as the first of its subviews in reading order.

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "views/View.h"

namespace platform {

class ContentViews {
 public:
  // Makes `order` the content of `owner`: the views shown before and not now leave
  // it, the others stand at the front of its subviews in this order.
  void show(View& owner, std::vector<std::shared_ptr<View>> order) {
    std::set<View*> wanted;
    for (const auto& v : order) wanted.insert(v.get());
    for (const auto& v : shown_) {
      if (!wanted.count(v.get()) && v->superview().get() == &owner) v->removeFromSuperview();
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (i >= owner.subviews().size() || owner.subviews()[i] != order[i]) owner.insertSubview(order[i], i);
    }
    shown_ = std::move(order);
  }

 private:
  std::vector<std::shared_ptr<View>> shown_;
};

}  // namespace platform
