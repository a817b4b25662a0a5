#include "console/ConsoleSession.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "controllers/Application.h"
#include "controllers/NavigationController.h"
#include "controllers/Pasteboard.h"
#include "console/OwnWork.h"
#include "reader/FrontCover.h"
#include "reader/Landing.h"
#include "reader/Person.h"
#include "reader/Pickers.h"
#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"
#include "console/ScreenChange.h"
#include "controllers/Window.h"
#include "views/TextField.h"

namespace platform {

namespace {

constexpr Millis kWaitforStepMs = 100;
// How long a touch waits for a toast over its target to pass: a toast shows a second.
constexpr Millis kToastPassMs = 3000;
constexpr const char* kScreenHeader = "--- screen ---\n";

Millis toMillis(double seconds) { return static_cast<Millis>(std::llround(seconds * 1000)); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void settle() { RunLoop::main().runUntilIdle(); }

// The commands a person's finger does on the screen, which an open alert or action
// sheet takes instead.
bool touchesTheScreen(ConsoleVerb verb) {
  switch (verb) {
    case ConsoleVerb::tap:
    case ConsoleVerb::outside:
    case ConsoleVerb::type:
    case ConsoleVerb::back:
    case ConsoleVerb::tab:
    case ConsoleVerb::swipe:
    case ConsoleVerb::hold:
    case ConsoleVerb::wheel:
    case ConsoleVerb::scroll:
    case ConsoleVerb::pull:
    case ConsoleVerb::more:
      return true;
    default:
      return false;
  }
}

// The commands that set the app's own work going (OwnWork.h): those that touch the
// screen, and those that press an alert's button, hand photos or open a screen.
bool setsWorkGoing(ConsoleVerb verb) {
  return touchesTheScreen(verb) || verb == ConsoleVerb::alert || verb == ConsoleVerb::pick ||
         verb == ConsoleVerb::open;
}

std::size_t characterCount(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The element the person meant: the whole TEXT when something reads it, else the
// counted one (`tap 删除 2`).
reader::Locator meant(const ConsoleCommand& c) {
  if (!c.countedTarget || reader::find(reader::readScreen(), c.target)) return c.target;
  return *c.countedTarget;
}

// How a target reads in a list of several: its line, and the line of the row holding it.
std::string described(const reader::Match& m) {
  std::string line = reader::renderElement(*m.element);
  if (m.holder != nullptr && m.holder != m.element) line += " (in " + reader::renderElement(*m.holder) + ")";
  return line;
}

// "2" → "tap 删除 2": how to name the Nth of several.
std::string namedAgain(const std::string& verb, const reader::Locator& target, std::size_t nth) {
  std::string written = target.by == reader::Locator::By::text ? target.text : target.describe();
  return verb + " " + written + " " + std::to_string(nth);
}

std::optional<ConsoleAim> aimed(std::string what, std::optional<reader::Landing> landing) {
  if (!landing) return std::nullopt;
  return ConsoleAim{std::move(what), std::move(*landing)};
}

// A field as `type` names it: by its placeholder, text or label as written, else by
// its tag or test id.
std::string fieldName(const reader::Locator& field) {
  const bool byName = field.by == reader::Locator::By::text || field.by == reader::Locator::By::placeholder;
  return byName ? quoted(field.text) : field.describe();
}

// Titles come last in the search and a tap does nothing to them: no choice to offer.
bool isTitle(const reader::Match& m) {
  const auto kind = m.element->kind;
  return kind == reader::ElementKind::barTitle || kind == reader::ElementKind::sectionHeader ||
         kind == reader::ElementKind::sectionFooter;
}

// A target named by a tap or a hold that a finger can reach: its place among all those
// in sight that read the same (from 1, as `tap 删除 2` counts them) and its line.
struct Reached {
  std::size_t nth = 0;
  std::string line;
};

// The ones in sight that the locator (uncounted) names and nothing covers, titles left out.
std::vector<Reached> reachedInSight(const reader::Locator& named) {
  reader::Locator any = named;
  any.nth = 0;
  const auto reading = reader::readScreen();
  const auto all = reader::findAllInSight(reading, any);
  std::vector<Reached> reached;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (isTitle(all[i])) continue;
    auto landing = reader::landingOn(all[i]);
    if (landing && reader::coverAt(*landing)) continue;
    reached.push_back({i + 1, described(all[i])});
  }
  return reached;
}

// What a tap or hold on `named` touches: the counted one when it counts, else the
// first in sight that nothing covers but a passing toast (one under a bar or a picture
// viewer stays untouched while another that reads the same shows), else the first.
struct Chosen {
  reader::Locator target;
  std::optional<ConsoleAim> aim;
};

Chosen reachedOf(const reader::Locator& named) {
  reader::Locator any = named;
  any.nth = 0;
  const auto reading = reader::readScreen();
  const auto all = reader::findAllInSight(reading, any);
  auto aimAt = [&](std::size_t i) { return aimed(named.describe(), reader::landingOn(all[i])); };
  if (named.nth > 0) return {named, named.nth <= all.size() ? aimAt(named.nth - 1) : std::nullopt};
  for (std::size_t i = 0; i < all.size(); ++i) {
    auto aim = aimAt(i);
    auto cover = aim ? reader::coverAt(aim->landing) : std::nullopt;
    if (cover && !cover->passes) continue;
    reader::Locator target = named;
    if (i > 0) target.nth = i + 1;
    return {target, aim};
  }
  return {named, all.empty() ? std::nullopt : aimAt(0)};
}

// While an alert or an action sheet is open a person presses only its buttons: a tap on
// one presses it as `alert` does, a touch beside it is the prompt's to take, and any
// other touch is refused naming them. True when the command was taken here.
bool answeredByPrompt(const ConsoleCommand& c) {
  auto prompt = reader::openPrompt();
  if (!prompt || !touchesTheScreen(c.verb)) return false;
  const auto& buttons = prompt->buttons;
  if (c.verb == ConsoleVerb::tap && c.target.by == reader::Locator::By::text && c.target.nth == 0 && !c.target.scope &&
      std::find(buttons.begin(), buttons.end(), c.target.text) != buttons.end()) {
    reader::pressAlertButton(c.target.text);
    return true;
  }
  if (c.verb == ConsoleVerb::outside) {
    reader::touchBesidePrompt();
    return true;
  }
  reader::requireNoAlert();  // refuses the touch, naming the prompt's buttons
  return true;
}

// Refuses what a person looks for and cannot see while a cover they cannot see through
// lies over the screen: it may lie under it.
void refuseWhenTheScreenIsCovered(const std::string& what) {
  auto window = Application::shared().keyWindow();
  if (!window || !window->isVisible()) return;
  auto front = reader::frontCover(*window);
  if (front && front->hides) {
    reader::fail(what + " is not in sight: the screen is covered by " + front->name + "; " + front->way);
  }
}

bool showsTheCamera() {
  const auto reading = reader::readScreen();
  return std::any_of(reading.elements.begin(), reading.elements.end(),
                     [](const reader::Element& e) { return e.kind == reader::ElementKind::camera; });
}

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
  const Millis start = RunLoop::main().now();
  execute(command);
  if (setsWorkGoing(command.verb)) {
    finishOwnWork(start, stop_);
  } else {
    settle();
  }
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
    if (readsDifferently(now, lastPrinted_)) printScreen(now);
  }
  messages_.begin();
  out_.flush();
  return std::nullopt;
}

void ConsoleSession::execute(const ConsoleCommand& c) {
  if (answeredByPrompt(c)) return;
  switch (c.verb) {
    case ConsoleVerb::show:
    case ConsoleVerb::quit:
      return;
    case ConsoleVerb::tap:
      touch(c, "tap", [](const reader::Locator& target) { reader::tap(target); });
      return;
    case ConsoleVerb::outside:
      tapOutside();
      return;
    case ConsoleVerb::type:
      reach("tap", [&c] { return aimed("the field " + fieldName(c.target), reader::fieldLanding(c.target)); });
      reader::type(c.target, c.text);
      return;
    case ConsoleVerb::back:
      back();
      return;
    case ConsoleVerb::alert:
      // An alert or a sheet stands above everything else, the HUD included.
      reader::pressAlertButton(c.text);
      return;
    case ConsoleVerb::tab:
      if (!reader::tabLanding(c.text)) refuseWhenTheScreenIsCovered("the tab " + quoted(c.text));
      reach("tap", [&c] { return aimed("the tab " + quoted(c.text), reader::tabLanding(c.text)); });
      reader::tapTab(c.text);
      return;
    case ConsoleVerb::wait:
      wait(toMillis(c.seconds));
      return;
    case ConsoleVerb::waitfor:
      if (!waitFor(c.text, toMillis(c.seconds))) reader::failNotShown(c.text, toMillis(c.seconds));
      return;
    case ConsoleVerb::settle:
      if (auto left = settleRequests(toMillis(c.seconds), stop_); !left.empty()) {
        reader::fail("the app did not settle within " + std::to_string(toMillis(c.seconds)) + " ms: " + left);
      }
      return;
    case ConsoleVerb::expect:
      if (!reader::screenShows(reader::readScreen(), c.text)) reader::fail("nothing on screen reads " + quoted(c.text));
      return;
    case ConsoleVerb::pick:
      reader::pickPhotos(c.photoSize, c.photoCount);
      return;
    case ConsoleVerb::wheel:
      reach("turn", [] { return aimed("the picker wheel", reader::wheelLanding()); });
      reader::turnWheel(c.text);
      return;
    case ConsoleVerb::scroll:
      reach("swipe", [] { return aimed("the list", reader::listLanding()); });
      reader::scrollList(c.direction);
      return;
    case ConsoleVerb::pull:
      reach("pull", [] { return aimed("the list", reader::listLanding()); });
      reader::pullList();
      return;
    case ConsoleVerb::more:
      reach("pull", [] { return aimed("the list", reader::listLanding()); });
      reader::pullUpList();
      return;
    case ConsoleVerb::swipe:
      reach("swipe", [&c] { return aimed("the row " + quoted(c.text), reader::rowLanding(c.text)); });
      reader::swipeRow(c.text);
      return;
    case ConsoleVerb::hold:
      touch(c, "hold", [this](const reader::Locator& target) { reader::hold(target, [this](Millis ms) { wait(ms); }); });
      return;
    case ConsoleVerb::open:
      open(c.text);
      return;
    case ConsoleVerb::help:
      out_ << consoleCommandHelp();
      return;
  }
}

void ConsoleSession::reach(const std::string& verb, const std::function<std::optional<ConsoleAim>()>& aim) {
  auto cover = [&]() -> std::optional<std::pair<std::string, reader::Cover>> {
    auto now = aim();
    if (!now) return std::nullopt;
    auto over = reader::coverAt(now->landing);
    if (!over) return std::nullopt;
    return std::pair{now->what, *over};
  };
  // A person waits for a toast over the target to pass before touching it.
  if (auto first = cover(); first && first->second.passes) {
    auto passed = [&] {
      auto now = cover();
      return !now || !now->second.passes;
    };
    auto& loop = RunLoop::main();
    if (loop.clock().isVirtual()) {
      for (Millis waited = 0; !passed() && waited < kToastPassMs; waited += kWaitforStepMs) loop.advance(kWaitforStepMs);
    } else {
      loop.runUntil([&] { return passed() || (stop_ && stop_()); }, kToastPassMs);
    }
  }
  if (auto last = cover()) {
    const std::string way = last->second.way.empty() ? "" : " (" + last->second.way + ")";
    reader::fail(last->first + " is covered by " + last->second.name + "; a " + verb + " there reaches only that" +
                 way);
  }
}

void ConsoleSession::tapOutside() {
  auto window = [] {
    auto shown = Application::shared().keyWindow();
    if (!shown || !shown->isVisible()) reader::fail("there is no key window on screen for `tap outside` to touch");
    return shown;
  };
  // Looked for anew each time: the key window may change while a toast passes.
  auto front = [&window] { return reader::frontCover(*window()); };
  if (!front()) {
    // The keyboard is no view of the window: a finger beside it touches the screen above it.
    if (auto beside = reader::besideKeyboard(*window())) {
      reader::tapAt(*beside);
      return;
    }
    reader::fail("nothing covers the screen: `tap outside` touches a pop-over, an overlay, a dimming layer, a "
                 "picture viewer, the full-screen player, an action sheet or the screen beside the keyboard, and "
                 "none is open");
  }
  reach("tap", [&front]() -> std::optional<ConsoleAim> {
    auto now = front();
    if (!now) return std::nullopt;
    return ConsoleAim{"the screen outside " + now->name, reader::Landing{now->point, now->view}};
  });
  // What covered the cover (a toast) may have gone meanwhile; the cover is the one in front now.
  if (auto now = front()) reader::tapAt(now->point);
}

void ConsoleSession::touch(const ConsoleCommand& c, const std::string& verb,
                           const std::function<void(const reader::Locator&)>& act) {
  const reader::Locator named = meant(c);
  if (!reader::find(reader::readScreen(reader::Reach::outOfSightToo), named)) {
    refuseWhenTheScreenIsCovered(named.describe());
  }
  // The one a finger reaches of those named, chosen anew as what covers them changes.
  reader::Locator target = named;
  reach(verb, [&] {
    auto chosen = reachedOf(named);
    target = chosen.target;
    return chosen.aim;
  });
  const auto reached = reachedInSight(named);
  act(target);
  if (named.nth > 0 || reached.size() < 2) return;
  out_ << "note: " << reached.size() << " in sight have " << named.describe() << "; this took the first, `"
       << namedAgain(verb, named, reached[1].nth) << "` takes the second:\n";
  for (std::size_t i = 0; i < reached.size(); ++i) out_ << "  " << i + 1 << ": " << reached[i].line << "\n";
}

void ConsoleSession::back() {
  auto reading = reader::readScreen();
  const bool hasBackItem = std::any_of(reading.elements.begin(), reading.elements.end(), [](const reader::Element& e) {
    return e.kind == reader::ElementKind::barItem && e.side == reader::BarSide::left;
  });
  if (!hasBackItem) {
    if (showsTheCamera()) reader::fail("the camera has no back item: `pick` takes a photo, `tap 取消` closes it");
    refuseWhenTheScreenIsCovered("the back item");
    reader::fail("this screen has no back item (no item on the left of its bar): a tab, a button or a row leads "
                 "on from here");
  }
  reach("tap", [] { return aimed("the back item", reader::barItemLanding(reader::BarSide::left)); });
  const std::string before = reader::screenText();
  const reader::Element item = reader::tapBarItem(reader::BarSide::left);
  settle();
  if (reader::screenText() != before) return;
  // A name or a logo on the left of the bar is no way back.
  out_ << "note: " << reader::renderElement(item) << " changed nothing; this screen has no back item\n";
}

std::string ConsoleSession::echo(const ConsoleCommand& c, const std::string& line) const {
  if (c.verb != ConsoleVerb::type || c.text.empty()) return line;
  auto reading = reader::readScreen();
  auto field = reader::findTypingTarget(reading, c.target);
  auto* secure = field ? dynamic_cast<TextField*>(field.element->view.get()) : nullptr;
  if (secure == nullptr || !secure->isSecureTextEntry()) return line;
  // What is typed into a secure field shows as dots, in the echo as on the field.
  auto at = line.rfind(c.text);
  if (at == std::string::npos) return line;
  std::string dots;
  for (std::size_t i = 0; i < characterCount(c.text); ++i) dots += "\u2022";
  return line.substr(0, at) + dots + line.substr(at + c.text.size());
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
  auto shows = [&text] { return reader::screenShows(reader::readScreen(), text); };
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
