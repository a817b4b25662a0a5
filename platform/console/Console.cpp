#include "console/Console.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>

#include "console/ConsoleCommand.h"
#include "controllers/Application.h"
#include "core/RunLoop.h"
#include "reader/Person.h"
#include "reader/Pickers.h"
#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"

namespace platform {

namespace {

constexpr Millis kWaitforStepMs = 100;
constexpr const char* kScreenHeader = "--- screen ---\n";

Millis toMillis(double seconds) { return static_cast<Millis>(std::llround(seconds * 1000)); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

class ConsoleSession {
 public:
  ConsoleSession(std::ostream& out, std::ostream& err)
      : out_(out), err_(err), exitRequestsAtStart_(Application::shared().exitRequests().size()) {}

  int run(std::istream& commands) {
    settle();
    printScreen();
    std::string line;
    for (int number = 1; std::getline(commands, line); ++number) {
      std::optional<ConsoleCommand> command;
      try {
        command = parseCommandLine(line);
      } catch (const CommandSyntaxError& e) {
        out_.flush();
        err_ << "line " << number << ": " << e.what() << "\n";
        return 2;
      }
      if (!command) continue;
      out_ << "> " << trimmedLine(line) << "\n";
      if (command->verb == ConsoleVerb::quit) return 0;
      try {
        settle();
        execute(*command);
        settle();
      } catch (const reader::ActionError& e) {
        out_.flush();
        err_ << "line " << number << ": " << e.reason() << "\n" << kScreenHeader << e.screen();
        return 1;
      }
      if (auto status = exitStatus()) {
        out_ << "the app asked to exit with status " << *status << "\n";
        return *status;
      }
      std::string now = reader::screenText();
      if (command->verb == ConsoleVerb::show || now != lastPrinted_) printScreen(now);
    }
    return 0;
  }

 private:
  static std::string trimmedLine(const std::string& line) {
    auto first = line.find_first_not_of(" \t\r\n");
    auto last = line.find_last_not_of(" \t\r\n");
    return line.substr(first, last - first + 1);
  }

  static void settle() { RunLoop::main().runUntilIdle(); }

  void printScreen() { printScreen(reader::screenText()); }

  void printScreen(const std::string& screen) {
    out_ << kScreenHeader << screen;
    out_.flush();
    lastPrinted_ = screen;
  }

  std::optional<int> exitStatus() const {
    const auto& requests = Application::shared().exitRequests();
    if (requests.size() <= exitRequestsAtStart_) return std::nullopt;
    return requests.back();
  }

  void execute(const ConsoleCommand& c) {
    switch (c.verb) {
      case ConsoleVerb::show:
      case ConsoleVerb::quit:
        return;
      case ConsoleVerb::tap:
        reader::tap(c.target);
        return;
      case ConsoleVerb::type:
        reader::type(c.target, c.text);
        return;
      case ConsoleVerb::back:
        reader::tapBarItem(reader::BarSide::left);
        return;
      case ConsoleVerb::alert:
        reader::pressAlertButton(c.text);
        return;
      case ConsoleVerb::tab:
        reader::tapTab(c.text);
        return;
      case ConsoleVerb::wait:
        wait(toMillis(c.seconds));
        return;
      case ConsoleVerb::waitfor:
        if (!waitFor(c.text, toMillis(c.seconds))) {
          reader::fail(quoted(c.text) + " did not show within " + std::to_string(toMillis(c.seconds)) + " ms");
        }
        return;
      case ConsoleVerb::expect:
        if (!reader::readScreen().shows(c.text)) reader::fail("no text on screen contains " + quoted(c.text));
        return;
      case ConsoleVerb::pick:
        reader::pickPhotos(c.photoSize, c.photoCount);
        return;
      case ConsoleVerb::wheel:
        reader::turnWheel(c.text);
        return;
      case ConsoleVerb::scroll:
        reader::scrollList(c.direction);
        return;
      case ConsoleVerb::pull:
        reader::pullList();
        return;
      case ConsoleVerb::more:
        reader::pullUpList();
        return;
      case ConsoleVerb::swipe:
        reader::swipeRow(c.text);
        return;
      case ConsoleVerb::hold:
        reader::hold(c.target, wait);
        return;
      case ConsoleVerb::help:
        out_ << consoleHelp();
        return;
    }
  }

  static void wait(Millis ms) {
    auto& loop = RunLoop::main();
    if (loop.clock().isVirtual()) {
      loop.advance(ms);
    } else {
      loop.runUntil([] { return false; }, ms);
    }
  }

  static bool waitFor(const std::string& text, Millis limit) {
    auto shows = [&text] { return reader::readScreen().shows(text); };
    auto& loop = RunLoop::main();
    if (!loop.clock().isVirtual()) return loop.runUntil(shows, limit);
    for (Millis waited = 0;;) {
      loop.runUntilIdle();
      if (shows()) return true;
      if (waited >= limit) return false;
      Millis step = std::min(kWaitforStepMs, limit - waited);
      loop.advance(step);
      waited += step;
    }
  }

  std::ostream& out_;
  std::ostream& err_;
  std::size_t exitRequestsAtStart_;
  std::string lastPrinted_;
};

}  // namespace

int runConsole(std::istream& commands, std::ostream& out, std::ostream& err) {
  return ConsoleSession(out, err).run(commands);
}

}  // namespace platform
