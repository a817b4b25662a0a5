#pragma once
// The console over the app as the test harness left it, offering the screens pondlet's
// `open` offers: a script runs as it does in pondlet, on the harness's virtual clock.

#include <sstream>
#include <string>

#include "console/Console.h"
#include "console/OpenableScreens.h"
#include "shell/ConsoleOpenables.h"

class AppConsole {
 public:
  AppConsole() { addOpenableScreens(openable_); }
  // Runs `script` with fresh output; returns its exit status.
  int operator()(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    return platform::runConsole(in, out, err, openable_);
  }

  std::ostringstream out;
  std::ostringstream err;

 private:
  platform::OpenableScreens openable_;
};
