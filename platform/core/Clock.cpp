/*
 * Reads the system clock as whole milliseconds since the Unix epoch.
 */
#include "core/Clock.h"

#include <chrono>

namespace platform {

Millis RealClock::now() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
