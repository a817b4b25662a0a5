/*
 * One process-wide screen, built on the first call at its default size.
 */
#include "controllers/Screen.h"

namespace platform {

Screen& Screen::main() {
  static Screen screen;
  return screen;
}

}  // namespace platform
