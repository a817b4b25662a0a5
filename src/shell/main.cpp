// pondlet: the app in a terminal, in real time with real HTTP.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "app/ProcessEnd.h"
#include "shell/AppScreens.h"
#include "shell/ConsoleOpenables.h"
#include "console/ConsoleApp.h"
#include "console/ConsoleCommand.h"
#include "kits/IMKit.h"
#include "net/TRWeb.h"

namespace {

// POND_BASE_URL and POND_POSITIONING_URL must expand to string literals, since they are joined to
// the text around them by literal concatenation at compile time.
constexpr const char* kFlags =
    "usage: pondlet [--home DIR] [--base-url URL] [--positioning-url URL] [--relay-url URL] [--screen WxH]\n"
    "               [--script FILE]\n"
    "  --home DIR             the app's documents folder (default: $XDG_DATA_HOME/pondlet or\n"
    "                         ~/.local/share/pondlet)\n"
    "  --base-url URL         the main server, ending in / (default: " POND_BASE_URL ")\n"
    "  --positioning-url URL  the positioning server, ending in User/ (default: " POND_POSITIONING_URL ")\n"
    "  --relay-url URL        the chat's message relay, ending in / (default: the main server's relay/)\n"
    "  --screen WxH           the screen in points (default 375x667)\n"
    "  --script FILE          commands from FILE instead of standard input\n"
    "  --help                 this text\n"
    "Commands, one a line (at a terminal with line editing; help lists them):\n";

// Appends the console's command help line by line, each with two spaces in front and its newline
// kept; text after the last newline is not copied. Example: "help\nquit\n" becomes "  help\n
// quit\n".
std::string usage() {
  std::string text = kFlags;
  const std::string commands = platform::consoleCommandHelp();
  for (std::size_t at = 0, end; (end = commands.find('\n', at)) != std::string::npos; at = end + 1) {
    text += "  " + commands.substr(at, end - at + 1);
  }
  return text +
         "Exit status: 0 at quit or the end of input; from a script 1 when a command fails and 2 for a line\n"
         "that is no command; 130 after Ctrl-C; the app's own when it asks to exit.\n";
}

// An unset field leaves the server address TRWeb already has.
struct ServerFlags {
  std::optional<std::string> baseURL;
  std::optional<std::string> positioningURL;
  std::optional<std::string> relayURL;
};

// Derived from std::invalid_argument so main's catch of that type handles it.
class UsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Reads the arguments the console parser left over. Each must be --base-url, --positioning-url or
// --relay-url, with its value after = or as the next argument, which is then consumed; anything
// else throws. An empty value, or a flag last with none, throws; a repeated flag keeps its last
// value. Example: {"--base-url", "X"} sets baseURL to X in one pass.
ServerFlags parseServerFlags(const std::vector<std::string>& args) {
  ServerFlags flags;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto equals = arg.find('=');
    std::string name = arg.substr(0, equals);
    std::optional<std::string>* target = nullptr;
    if (name == "--base-url") {
      target = &flags.baseURL;
    } else if (name == "--positioning-url") {
      target = &flags.positioningURL;
    } else if (name == "--relay-url") {
      target = &flags.relayURL;
    } else {
      throw UsageError("unknown argument \"" + arg + "\"");
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    }
    if (value.empty()) throw UsageError(name + " needs a value");
    *target = value;
  }
  return flags;
}

std::filesystem::path defaultHome() {
  // XDG_DATA_HOME wins when set and non-empty, then HOME; with neither, the path returned is
  // empty.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "pondlet";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "pondlet";
  }
  return {};
}

bool wantsHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Checked before any parsing, so --help or -h prints the usage and exits 0 even beside arguments
  // that would fail.
  if (wantsHelp(argc, argv)) {
    std::cout << usage();
    return 0;
  }
  platform::ConsoleFlags flags;
  ServerFlags servers;
  try {
    platform::ConsoleAppOptions defaults;
    defaults.home = defaultHome();
    flags = platform::parseConsoleFlags(argc, argv, defaults);
    // Flags the console parser does not know reach parseServerFlags as unparsed.
    servers = parseServerFlags(flags.unparsed);
  } catch (const std::invalid_argument& e) {
    // Any bad argument prints the message and the usage to stderr and ends with status 2.
    std::cerr << "pondlet: " << e.what() << "\n" << usage();
    return 2;
  }
  // Server addresses are set before the relay default is read, so --base-url also moves the
  // default relay to its relay/.
  if (servers.baseURL) TRWeb::share().setBaseURL(*servers.baseURL);
  if (servers.positioningURL) TRWeb::share().setPositioningURL(*servers.positioningURL);
  // The chat reaches its relay only here: tests leave the kit a recorder.
  // Its last session and each account's conversations are kept with the documents, so that
  // the next run of this folder goes on from them.
  platform::IMKit::shared().setRelayURL(servers.relayURL.value_or(TRWeb::share().baseURL() + "relay/"),
                                        {.keptIn = flags.options.home});
  // Registered before the app runs, so open reaches them from the first command.
  addOpenableScreens(flags.options.openable);

  const int exitStatus = platform::runConsoleApp(flags.options, [] {
    // A forced update ends the app at once, as the phone would.
    platform::Application::shared().setExitHandler([](int status) {
      std::cout << "the app asked to exit with status " << status << std::endl;
      // std::_Exit skips destructors and does not flush streams, hence the std::endl above to get
      // the line out first.
      std::_Exit(status);
    });
    return makeAppDelegate();
  });
  app::endProcess();
  return exitStatus;
}
