#include "console/ConsoleSession.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "controllers/Application.h"
#include "controllers/NavigationController.h"
#include "controllers/Pasteboard.h"
#include "reader/Person.h"
#include "reader/Pickers.h"
#include "reader/ScreenReader.h"

namespace platform {

namespace {

constexpr Millis kWaitforStepMs = 100;
constexpr const char* kScreenHeader = "--- screen ---\n";

Millis toMillis(double seconds) { return static_cast<Millis>(std::llround(seconds * 1000)); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void settle() { RunLoop::main().runUntilIdle(); }

std::string listOf(const OpenableScreens& openable) {
  auto names = openable.names();
  if (names.empty()) return "no screen opens that way in this edition";
  std::string out = "these open: ";
  for (std::size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : ", ") + names[i];
  return out;
}

}  // namespace

ConsoleSession::ConsoleSession(std::ostream& out, const OpenableScreens& openable, std::function<bool()> stop)
    : out_(out),
      openable_(openable),
      stop_(std::move(stop)),
      exitRequestsAtStart_(Application::shared().exitRequests().size()),
      openedPrinted_(Application::shared().openedURLs().size()),
      copiesPrinted_(Pasteboard::general().changeCount()),
      observer_(RunLoop::main().addObserver([this] { messages_.look(); })) {}

ConsoleSession::~ConsoleSession() { RunLoop::main().removeObserver(observer_); }

void ConsoleSession::start() {
  settle();
  printOpened();
  printScreen(reader::screenText());
  messages_.begin();
}

std::optional<int> ConsoleSession::run(const ConsoleCommand& command) {
  if (command.verb == ConsoleVerb::quit) return 0;
  messages_.begin();
  settle();
  execute(command);
  settle();
  for (const auto& line : messages_.takeGone()) out_ << "seen: " << line << "\n";
  printOpened();
  if (auto status = exitStatus()) {
    out_ << "the app asked to exit with status " << *status << "\n";
    return status;
  }
  std::string now = reader::screenText();
  if (command.verb == ConsoleVerb::show || now != lastPrinted_) printScreen(now);
  out_.flush();
  return std::nullopt;
}

std::optional<int> ConsoleSession::idle(bool mayPrintScreen) {
  settle();
  printOpened();
  if (auto status = exitStatus()) {
    out_ << "the app asked to exit with status " << *status << "\n";
    return status;
  }
  if (mayPrintScreen) {
    std::string now = reader::screenText();
    if (now != lastPrinted_) printScreen(now);
  }
  messages_.begin();
  out_.flush();
  return std::nullopt;
}

void ConsoleSession::execute(const ConsoleCommand& c) {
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
      reader::hold(c.target, [this](Millis ms) { wait(ms); });
      return;
    case ConsoleVerb::open:
      open(c.text);
      return;
    case ConsoleVerb::help:
      out_ << consoleCommandHelp();
      return;
  }
}

void ConsoleSession::open(const std::string& className) {
  if (className.empty()) {
    out_ << listOf(openable_) << "\n";
    return;
  }
  auto screen = openable_.make(className);
  if (!screen) reader::fail(quoted(className) + " is no screen that open knows; " + listOf(openable_));
  reader::navigationStackOnShow()->pushViewController(screen, true);
}

void ConsoleSession::wait(Millis ms) const {
  auto& loop = RunLoop::main();
  if (loop.clock().isVirtual()) {
    loop.advance(ms);
  } else {
    loop.runUntil([this] { return stop_ && stop_(); }, ms);
  }
}

bool ConsoleSession::waitFor(const std::string& text, Millis limit) const {
  auto shows = [&text] { return reader::readScreen().shows(text); };
  auto& loop = RunLoop::main();
  if (!loop.clock().isVirtual()) return loop.runUntil([&] { return shows() || (stop_ && stop_()); }, limit) && shows();
  for (Millis waited = 0;;) {
    loop.runUntilIdle();
    if (shows()) return true;
    if (waited >= limit) return false;
    Millis step = std::min(kWaitforStepMs, limit - waited);
    loop.advance(step);
    waited += step;
  }
}

void ConsoleSession::printOpened() {
  const auto& opened = Application::shared().openedURLs();
  for (; openedPrinted_ < opened.size(); ++openedPrinted_) out_ << "opened: " << opened[openedPrinted_] << "\n";
  const auto& board = Pasteboard::general();
  if (board.changeCount() != copiesPrinted_) {
    copiesPrinted_ = board.changeCount();
    out_ << "copied: " << board.string().value_or("") << "\n";
  }
}

void ConsoleSession::printScreen(const std::string& screen) {
  out_ << kScreenHeader << screen;
  out_.flush();
  lastPrinted_ = screen;
  lastPrintTime_ = RunLoop::main().now();
}

std::optional<int> ConsoleSession::exitStatus() const {
  const auto& requests = Application::shared().exitRequests();
  if (requests.size() <= exitRequestsAtStart_) return std::nullopt;
  return requests.back();
}

}  // namespace platform
