#pragma once
// Pausing and resuming a repeating timer by moving its next fire date. Each does
// nothing to a timer that is no longer valid.

#include "core/Timer.h"

// The next firing goes to the distant future.
void pauseTimer(platform::Timer& timer);
// The timer fires at the next turn of the run loop, then at its usual period.
void resumeTimer(platform::Timer& timer);
// The timer fires `seconds` from now, then at its usual period.
void resumeTimerAfterTimeInterval(platform::Timer& timer, double seconds);
