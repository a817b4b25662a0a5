#pragma once
// The console tests' fixture: the tests' sample app launched on a 375 x 667 screen
// through the driver (no fake server), the console's two output streams, and a script
// run through the console.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../testing/SampleApp.h"
#include "console/Console.h"
#include "testing/Driver.h"

namespace platform::testing {

class ConsoleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(driver.launch([] { return std::make_shared<SampleApp>(); }));
  }
  void clearOutput() {
    out.str("");
    err.str("");
  }
  // Runs `script` through the console with fresh output; returns its exit status.
  int run(const std::string& script) {
    std::istringstream in(script);
    clearOutput();
    return runConsole(in, out, err);
  }
  // How often `part` occurs in `text`.
  static std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  Driver driver{DriverOptions{{375, 667}, false}};
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace platform::testing
