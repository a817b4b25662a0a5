#pragma once
// Shared set-up of the controller tests: a virtual clock, a fresh application on a
// 320 x 568 screen, and a screen class that writes its life-cycle calls into a log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controllers/Application.h"
#include "controllers/Screen.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"
#include "core/RunLoop.h"

namespace platform::testing {

using Log = std::vector<std::string>;

class LoggingScreen : public ViewController {
 public:
  LoggingScreen(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
  const std::string& name() const { return name_; }

 protected:
  void viewDidLoad() override { log_->push_back(name_ + ".load"); }
  void viewWillAppear(bool) override { log_->push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_->push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_->push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_->push_back(name_ + ".didDisappear"); }

 private:
  std::string name_;
  std::shared_ptr<Log> log_;
};

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset(clock);
    Application::shared().reset();
    Screen::main().setSize({320, 568});
  }
  void TearDown() override {
    Application::shared().reset();
    RunLoop::main().reset(clock);
  }

  std::shared_ptr<LoggingScreen> screen(const std::string& name) { return std::make_shared<LoggingScreen>(name, log); }
  // Returns the log so far and starts a new one.
  Log takeLog() {
    Log taken = *log;
    log->clear();
    return taken;
  }
  void runLoop() { RunLoop::main().runUntilIdle(); }

  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  std::shared_ptr<Log> log = std::make_shared<Log>();
};

}  // namespace platform::testing
