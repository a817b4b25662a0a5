/*
 * Feeds command lines to one ConsoleSession. runConsole reads a stream, echoes each command and
 * stops at the first bad line: status 2 for syntax, 1 for a failed action, with the reason and
 * screen on err. runInteractiveConsole reads a LineSource, reports a failure and keeps going, and
 * runs the session's idle work while it waits for input.
 */
#include "console/Console.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "console/ConsoleCommand.h"
#include "console/ConsoleSession.h"
#include "core/TrimSpaces.h"
#include "reader/ActionError.h"

namespace platform {

namespace {

constexpr const char* kScreenHeader = "--- screen ---\n";

}  // namespace

int runConsole(std::istream& commands, std::ostream& out, std::ostream& err, const OpenableScreens& openable) {
  ConsoleSession session(out, openable);
  session.start();
  std::string line;
  // Every line read is counted, blank ones too, so error numbers match the script's lines.
  for (int number = 1; std::getline(commands, line); ++number) {
    std::optional<ConsoleCommand> command;
    try {
      command = parseCommandLine(line);
    } catch (const CommandSyntaxError& e) {
      // Flushing out before writing err keeps the transcript ahead of the error when both reach
      // one terminal.
      out.flush();
      err << "line " << number << ": " << e.what() << "\n";
      return 2;
    }
    // Lines that parse to no command are skipped and not echoed.
    if (!command) continue;
    out << "> " << session.echo(*command, std::string(trimSpaces(line))) << "\n";
    try {
      // run yields a status only when the session should end.
      if (auto status = session.run(*command)) return *status;
    } catch (const reader::ActionError& e) {
      out.flush();
      err << "line " << number << ": " << e.reason() << "\n" << kScreenHeader << e.screen();
      return 1;
    }
  }
  return 0;
}

int runInteractiveConsole(LineSource& lines, std::ostream& out, std::ostream& err, const OpenableScreens& openable) {
  // The session prints into a buffer, so the person's half-typed line is put away only
  // when there is something to print.
  std::ostringstream printed;
  std::string failure;
  auto flush = [&] {
    // Nothing to show: the half-typed line is left undisturbed.
    if (printed.str().empty() && failure.empty()) return;
    lines.beforeOutput();
    out << printed.str();
    out.flush();
    err << failure;
    err.flush();
    lines.afterOutput();
    printed.str("");
    failure.clear();
  };
  ConsoleSession session(printed, openable, [&lines] { return lines.interrupted(); });
  session.start();
  flush();
  std::optional<int> status;
  auto whileWaiting = [&] {
    // Passes true once kIdlePrintMs (1000 ms) have gone by since the last print; a status makes
    // whileWaiting return true, which ends the wait.
    status = session.idle(RunLoop::main().now() - session.lastPrintTime() >= kIdlePrintMs);
    flush();
    return status.has_value();
  };
  for (;;) {
    auto input = lines.next(whileWaiting);
    // A status set while waiting wins over whatever the input says.
    if (status) return *status;
    if (input.status == LineSource::Status::end) return 0;
    if (input.status == LineSource::Status::interrupted) return kInterruptedStatus;
    try {
      if (auto command = parseCommandLine(input.line)) status = session.run(*command);
    } catch (const CommandSyntaxError& e) {
      failure = std::string(e.what()) + "\n";
    } catch (const reader::ActionError& e) {
      failure = e.reason() + "\n";
    }
    flush();
    if (status) return *status;
    if (lines.interrupted()) return kInterruptedStatus;
  }
}

}  // namespace platform
