// Block and keyed animations on the run loop's clock (model in Animation.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/RunLoop.h"
#include "views/View.h"

namespace platform {

namespace {

// The settings of one open block, held while its changes run so that animatable setters called
// inside it can copy them into keyed animations.
struct OpenBlock {
  double duration;
  AnimationOptions options;
};

// The block animations whose changes are running now, innermost last. Only the
// user-interface thread animates.
std::vector<OpenBlock>& openBlocks() {
  static std::vector<OpenBlock> blocks;
  return blocks;
}

// Pushes the block when built and pops it when destroyed, so nested animate calls see the
// innermost block last and the stack unwinds even if the changes throw.
class BlockScope {
 public:
  BlockScope(double duration, const AnimationOptions& options) { openBlocks().push_back({duration, options}); }
  ~BlockScope() { openBlocks().pop_back(); }
  BlockScope(const BlockScope&) = delete;
  BlockScope& operator=(const BlockScope&) = delete;
};

// A repeat count of zero or less counts as one pass; 2.5 counts as two and a half.
double passesOf(double repeatCount) { return repeatCount > 0 ? repeatCount : 1; }

// Rounds to the nearest millisecond, so 0.3004 s gives 300.
Millis toMillis(double seconds) { return static_cast<Millis>(std::llround(seconds * 1000)); }

// An animation started at 1000 ms with a delay of 0.2 s and an active duration of 0.5 s has ended
// from 1700 ms on; one that repeats forever never ends.
bool endsBy(const RunningAnimation& r, Millis now) {
  const Animation& a = r.animation;
  if (a.repeatsForever()) return false;
  return now >= r.startedAt + toMillis(a.delay + a.activeDuration());
}

}  // namespace

// For example, 0.25 s repeated 3 times with autoreverse gives 0.25 × 3 × 2 = 1.5 s.
double Animation::activeDuration() const {
  if (repeatsForever()) return HUGE_VAL;
  return duration * passesOf(repeatCount) * (autoreverses ? 2 : 1);
}

void View::animate(double duration, const std::function<void()>& changes, std::function<void(bool)> completion,
                   AnimationOptions options) {
  {
    // The changes run inside the scope so that the setters they call record animations; the scope
    // closes before the completion is scheduled.
    BlockScope scope(duration, options);
    if (changes) changes();
  }
  if (!completion) return;
  Animation shape;
  shape.duration = std::max(0.0, duration);
  shape.repeatCount = options.repeatCount;
  shape.autoreverses = options.autoreverses;
  // A block that repeats forever never completes, so its completion is dropped and never called.
  if (shape.repeatsForever()) return;
  RunLoop::main().schedule(toMillis(options.delay + shape.activeDuration()),
                           [completion = std::move(completion)] { completion(true); });
}

void View::noteAnimatableChange(std::string_view keyPath, AnimationValue from, AnimationValue to) {
  if (openBlocks().empty() || from == to) return;
  const OpenBlock& block = openBlocks().back();
  // A block of zero or negative duration applies its changes without recording anything.
  if (block.duration <= 0) return;
  Animation a;
  a.keyPath = std::string(keyPath);
  a.from = std::move(from);
  a.to = std::move(to);
  a.duration = block.duration;
  a.delay = block.options.delay;
  a.repeatCount = block.options.repeatCount;
  a.timing = block.options.timing;
  a.autoreverses = block.options.autoreverses;
  a.name = block.options.name;
  // Keyed by the key path, so a later change to the same property replaces the earlier animation,
  // whose didStop then hears whether it had ended.
  addAnimation(std::string(keyPath), std::move(a));
}

void View::addAnimation(std::string key, Animation animation) {
  Millis now = RunLoop::main().now();
  // Ended animations without a pending timer are pruned here; those with a timer stay until
  // finishAnimation reports them.
  std::erase_if(animations_, [&](const AnimationRecord& r) { return r.timer == 0 && endsBy(r.running, now); });
  // An empty key replaces nothing, so several unkeyed animations can coexist.
  if (!key.empty()) removeAnimation(key);
  AnimationRecord record{{std::move(key), std::move(animation), now}, nextAnimationSerial_++, 0};
  const Animation& a = record.running.animation;
  // Only a finite animation with a didStop gets a timer; the weak pointer makes the timer do
  // nothing once the view is gone.
  if (a.didStop && !a.repeatsForever()) {
    std::weak_ptr<View> weak = weak_from_this();
    std::uint64_t serial = record.serial;
    record.timer = RunLoop::main().schedule(toMillis(a.delay + a.activeDuration()), [weak, serial] {
      if (auto self = weak.lock()) self->finishAnimation(serial);
    });
  }
  animations_.push_back(std::move(record));
}

void View::finishAnimation(std::uint64_t serial) {
  auto it = std::find_if(animations_.begin(), animations_.end(),
                         [&](const AnimationRecord& r) { return r.serial == serial; });
  // Found by serial because keys may repeat or be empty; absent when the record was removed first,
  // which also cancelled this timer.
  if (it == animations_.end()) return;
  AnimationRecord record = std::move(*it);
  animations_.erase(it);
  // Cleared so stopRecord does not cancel the timer that is firing now.
  record.timer = 0;
  stopRecord(std::move(record), true);
}

void View::cancelAnimationTimers() {
  for (auto& r : animations_) {
    if (r.timer != 0) RunLoop::main().cancel(r.timer);
    r.timer = 0;
  }
}

void View::stopRecord(AnimationRecord record, bool finished) {
  // Cancels any pending end timer before reporting, so didStop is called once per record.
  if (record.timer != 0) RunLoop::main().cancel(record.timer);
  if (record.running.animation.didStop) record.running.animation.didStop(finished);
}

void View::removeAnimation(std::string_view key) {
  auto it = std::find_if(animations_.begin(), animations_.end(),
                         [&](const AnimationRecord& r) { return r.running.key == key; });
  if (it == animations_.end()) return;
  AnimationRecord record = std::move(*it);
  animations_.erase(it);
  // Tells didStop whether the animation had already run to its end: one removed midway hears
  // false.
  bool ended = endsBy(record.running, RunLoop::main().now());
  stopRecord(std::move(record), ended);
}

void View::removeAllAnimations() {
  // The keys are copied first because each removal erases from animations_ and runs a didStop that
  // may change it.
  std::vector<std::string> keys;
  for (const auto& r : animations_) keys.push_back(r.running.key);
  for (const auto& k : keys) removeAnimation(k);
}

std::vector<RunningAnimation> View::animations() const {
  Millis now = RunLoop::main().now();
  std::vector<RunningAnimation> out;
  for (const auto& r : animations_) {
    // Ended records stay stored until pruned or finished, but are left out of the result.
    if (!endsBy(r.running, now)) out.push_back(r.running);
  }
  return out;
}

std::optional<RunningAnimation> View::animationForKey(std::string_view key) const {
  Millis now = RunLoop::main().now();
  for (const auto& r : animations_) {
    if (r.running.key == key && !endsBy(r.running, now)) return r.running;
  }
  return std::nullopt;
}

}  // namespace platform
