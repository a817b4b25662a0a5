/*
 * Each function checks isValid first and leaves an invalidated timer untouched. Resuming after an
 * interval rounds the seconds to whole milliseconds, so 1.5 s becomes a 1500 ms delay.
 */
#include "ui/TimerPause.h"

#include <cmath>

void pauseTimer(platform::Timer& timer) {
  if (timer.isValid()) timer.pause();
}

void resumeTimer(platform::Timer& timer) {
  if (timer.isValid()) timer.resume();
}

void resumeTimerAfterTimeInterval(platform::Timer& timer, double seconds) {
  if (!timer.isValid()) return;
  auto delay = static_cast<platform::Millis>(std::llround(seconds * 1000));
  timer.setFireDate(platform::RunLoop::main().now() + delay);
}
