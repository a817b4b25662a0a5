#pragma once
// Where an interactive console's lines come from: a person at a terminal
// (TerminalLines.h), or a test's scripted person.

#include <functional>
#include <string>

#include "core/Clock.h"

namespace platform {

// How often a line source hands the wait back to the app while no line comes.
inline constexpr Millis kKeyWaitMs = 50;

class LineSource {
 public:
  enum class Status {
    line,         // a line was entered
    end,          // the input ended (Ctrl-D), or the wait was told to stop
    interrupted,  // the person pressed Ctrl-C
  };
  struct Input {
    Status status = Status::end;
    std::string line;
  };
  // Runs while no line has come, about every kKeyWaitMs; true stops the wait.
  using WhileWaiting = std::function<bool()>;

  virtual ~LineSource() = default;
  virtual Input next(const WhileWaiting& whileWaiting) = 0;
  // True once the person has pressed Ctrl-C, also while a command runs.
  virtual bool interrupted() const = 0;
  // Output is about to be printed while the person may be half-way through a line:
  // the line is put away, and afterOutput shows it again below the output. Default:
  // nothing.
  virtual void beforeOutput() {}
  virtual void afterOutput() {}
};

}  // namespace platform
