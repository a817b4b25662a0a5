// Arbitrary bytes as a movie file: the length reader walks boxes whose sizes come from
// the bytes themselves, and the player's timeline then plays what length it found on a
// virtual clock: half, a pause, the rest. Nothing may crash, read outside the bytes or
// overflow the clock; a length found is never negative, a length the timeline takes
// ends exactly there, and the position never leaves the movie.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/RunLoop.h"
#include "media/MovieLength.h"
#include "media/MovieTimeline.h"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

void play(platform::Millis length) {
  platform::RunLoop& loop = platform::RunLoop::main();
  loop.reset(std::make_shared<platform::VirtualClock>());
  bool ended = false;
  auto timeline = platform::MovieTimeline::make(length, [&ended] { ended = true; });
  if (!timeline) return;
  timeline->play();
  if (length == 0) {
    loop.advance(0);
    check(ended && timeline->position() == 0);
    return;
  }
  loop.advance(length / 2);
  check(!ended);
  timeline->pause();
  check(timeline->position() == length / 2);
  loop.advance(length);
  check(!ended);
  timeline->play();
  loop.advance(length - length / 2 - 1);
  check(!ended && timeline->position() <= length);
  loop.advance(1);
  check(ended && timeline->position() == length && !timeline->isPlaying());
  check(loop.pendingOneShotTimers() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto length = platform::movieLengthMs(std::span<const std::uint8_t>(data, size));
  if (!length) return 0;
  check(*length >= 0);
  play(*length);
  return 0;
}
