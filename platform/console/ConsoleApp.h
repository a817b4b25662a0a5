#pragma once
// The app in a terminal: sets the process up for it (real clock, a fresh application
// object, the screen size, the documents folder), launches its delegate and runs the
// console (Console.h) on a script or standard input: interactively (TerminalLines.h)
// when the input is the process's standard input and that is a terminal.
//
// The console's own flags:
//   --home DIR       the documents folder (created when missing)
//   --screen WxH     the screen size in points, such as 320x568
//   --script FILE    commands from FILE instead of standard input
// each as "--flag VALUE" or "--flag=VALUE". The app's main parses these first and then
// its own flags from what is left, in order:
//
//   auto flags = platform::parseConsoleFlags(argc, argv, defaults);
//   ... read --base-url and the like from flags.unparsed ...
//   return platform::runConsoleApp(flags.options, [&] { return makeAppDelegate(...); });

#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/OpenableScreens.h"
#include "controllers/Application.h"
#include "controllers/Screen.h"

namespace platform {

struct ConsoleAppOptions {
  std::filesystem::path home;
  Size screen = Screen::kDefaultSize;
  std::optional<std::filesystem::path> script;
  // The screens `open` may push; the app fills it before the run.
  OpenableScreens openable;
};

struct ConsoleFlags {
  ConsoleAppOptions options;
  // The arguments that are not the console's, in their order.
  std::vector<std::string> unparsed;
};

// A console flag without its value, or a value it cannot take.
class ConsoleFlagError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Reads the console's flags out of `args` (no program name), starting from `defaults`.
// Throws ConsoleFlagError.
ConsoleFlags parseConsoleFlags(const std::vector<std::string>& args, ConsoleAppOptions defaults = {});
// The same over main's arguments (argv[0] is skipped).
ConsoleFlags parseConsoleFlags(int argc, const char* const* argv, ConsoleAppOptions defaults = {});

// Runs the app on the console and returns the process's exit status (Console.h); 1 when
// the documents folder cannot be made, the script cannot be read or the app does not
// finish launching. The process's application state is reset before it returns.
int runConsoleApp(const ConsoleAppOptions& options, const ApplicationDelegateFactory& makeDelegate,
                  std::istream& input = std::cin, std::ostream& out = std::cout, std::ostream& err = std::cerr);

}  // namespace platform
