/*
 * Parses the console's three flags and sets up the process to run the app on the console.
 * runConsoleApp checks the documents folder and script before touching any process-wide state,
 * then resets the run loop and application, launches the delegate and runs a script, an
 * interactive terminal or a plain stream. From then on, the teardown object restores a fresh
 * application and a real-clock run loop on every return path.
 */
#include "console/ConsoleApp.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <system_error>

#include "console/Console.h"
#include "console/ConsoleCommand.h"
#include "console/TerminalLines.h"
#include "core/PrivateFiles.h"
#include "core/RunLoop.h"

namespace platform {

namespace {

Size screenSize(const std::string& text) {
  auto size = parseSizeText(text);
  if (!size) throw ConsoleFlagError("--screen wants WxH in points, such as 375x667, not \"" + text + "\"");
  return *size;
}

// Runs at the end of the app's run, however it ends: the app's screens and delegate go
// while the run loop they may reach still stands.
struct ApplicationTeardown {
  ~ApplicationTeardown() {
    // The application goes first, so its screens and delegate are destroyed while the run loop
    // still stands.
    Application::shared().reset();
    RunLoop::main().reset(std::make_shared<RealClock>());
  }
};

}  // namespace

ConsoleFlags parseConsoleFlags(const std::vector<std::string>& args, ConsoleAppOptions defaults) {
  ConsoleFlags flags{std::move(defaults), {}};
  // Only --home, --screen and --script are taken; all other arguments pass to `unparsed` in order.
  // "--screen 320x568" uses two arguments, "--screen=320x568" one.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto equals = arg.find('=');
    // The name stops at the first '=', so "--home=a=b" gives the value "a=b".
    std::string name = arg.substr(0, equals);
    if (name != "--home" && name != "--screen" && name != "--script") {
      flags.unparsed.push_back(arg);
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken even if it looks like a flag: "--home --script" sets home to
      // "--script".
      value = args[++i];
    } else {
      throw ConsoleFlagError(name + " needs a value");
    }
    // "--home=" with nothing after it fails the same way.
    if (value.empty()) throw ConsoleFlagError(name + " needs a value");
    // A repeated flag overwrites its earlier value.
    if (name == "--home") {
      flags.options.home = value;
    } else if (name == "--screen") {
      flags.options.screen = screenSize(value);
    } else {
      flags.options.script = value;
    }
  }
  return flags;
}

ConsoleFlags parseConsoleFlags(int argc, const char* const* argv, ConsoleAppOptions defaults) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseConsoleFlags(args, std::move(defaults));
}

int runConsoleApp(const ConsoleAppOptions& options, const ApplicationDelegateFactory& makeDelegate, std::istream& input,
                  std::ostream& out, std::ostream& err) {
  if (options.home.empty()) {
    err << "no documents folder: give one with --home DIR\n";
    return 1;
  }
  // What the app keeps of people goes here: a folder it makes is the owner's alone.
  if (const std::error_code error = makeOwnerOnlyFolders(options.home)) {
    err << "cannot make the documents folder " << options.home << ": " << error.message() << "\n";
    return 1;
  }
  std::ifstream script;
  if (options.script) {
    script.open(*options.script);
    if (!script) {
      err << "cannot read the script " << *options.script << "\n";
      return 1;
    }
  }

  // Early returns above happen before this point, so they leave the process state untouched.
  RunLoop::main().reset(std::make_shared<RealClock>());
  Application::shared().reset();
  ApplicationTeardown teardown;
  Screen::main().setSize(options.screen);
  Application::shared().setDocumentsPath(options.home);
  auto delegate = makeDelegate ? makeDelegate() : nullptr;
  // A null factory, a null delegate or a failed launch all give 1; the teardown still runs.
  if (!delegate || !Application::shared().launch(delegate)) {
    err << "the app did not finish launching\n";
    return 1;
  }
  if (options.script) return runConsole(script, out, err, options.openable);
  // Only the real std::cin attached to a terminal goes interactive; redirected input or a stream
  // passed in runs as a script.
  if (&input == &std::cin && isatty(STDIN_FILENO) != 0) {
    TerminalLines terminal;
    return runInteractiveConsole(terminal, out, err, options.openable);
  }
  return runConsole(input, out, err, options.openable);
}

}  // namespace platform
