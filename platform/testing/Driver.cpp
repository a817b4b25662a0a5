/*
 * Sets the process up for one test, sends HTTP through a scripted transport or a loopback
 * FakeServer, and drives the app through the reader's find and act functions, settling the main
 * run loop after each action. The constructor and relaunch both go through setUpProcess, which
 * resets the process-wide singletons and hands the main loop the driver's virtual clock. finish,
 * run once by the test or the destructor, checks the one-shot timers left over, then resets again
 * on a new clock and uninstalls the transport. The scripted network moves only while a NetworkOpen
 * guard lives, so only during advance, runUntil and the hold of longPress.
 */
#include "testing/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "core/RunLoop.h"
#include "core/TaskQueues.h"
#include "http/HttpTransport.h"
#include "reader/Person.h"
#include "reader/Pickers.h"
#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"
#include "kits/IMKit.h"
#include "kits/ShareKit.h"
#include "media/ImagePicker.h"
#include "views/Image.h"
#include "views/ImageLoading.h"

namespace platform::testing {

namespace {

// Resets what a test may have changed process-wide, for a clean start.
// How long a background job may still run when a test ends or relaunches.
constexpr std::chrono::seconds kBackgroundJobLimit{10};

// The order matters. Background jobs are waited for and transfers cancelled first, and the run
// loop is reset last, so results those jobs posted are among the tasks it drops.
void resetProcessState(std::shared_ptr<Clock> clock) {
  // A job still running would post its result into the next run, or past the end of
  // the process into objects already gone; its result is dropped with the loop's tasks.
  if (!BackgroundQueue::shared().waitUntilIdle(kBackgroundJobLimit)) {
    // ADD_FAILURE is non-fatal, so a job still running is reported and the reset goes on
    // regardless.
    ADD_FAILURE() << "a background job still runs " << kBackgroundJobLimit.count() << " s after the test's end";
  }
  // The transfers of the run that ends go with it, their completions unrun.
  HttpTransport::shared()->cancelAll();
  Application::shared().reset();
  IMKit::shared().reset();
  ShareKit::shared().reset();
  ImageRegistry::shared().clear();
  ImageLoading::install(nullptr);
  ImagePicker::resetSourceTypes();
  // The loop takes over this clock. finish passes a fresh VirtualClock here, which detaches the
  // driver's clock from the loop.
  RunLoop::main().reset(std::move(clock));
}

// Lets the scripted network move for as long as it lives.
class NetworkOpen {
 public:
  // A null transport (the loopback mode) makes this a no-op. Closing in the destructor keeps the
  // network shut even when advance or a condition throws.
  explicit NetworkOpen(ScriptedTransport* transport) : transport_(transport) {
    if (transport_) transport_->open();
  }
  ~NetworkOpen() {
    if (transport_) transport_->close();
  }
  // A copy would close the transport a second time.
  NetworkOpen(const NetworkOpen&) = delete;
  NetworkOpen& operator=(const NetworkOpen&) = delete;

 private:
  ScriptedTransport* transport_;
};

}  // namespace

// The clock is made before setUpProcess so the loop gets it. The documents folder lives as long as
// the driver, across relaunches.
Driver::Driver(DriverOptions options)
    : clock_(std::make_shared<VirtualClock>(options.clockStart)),
      screenSize_(options.screenSize),
      documents_("pondlet-documents") {
  hasServer_ = options.fakeServer;
  // realSockets matters only with a server. For example, fakeServer=false with realSockets=true
  // still installs the scripted transport, while hasServer_ stays false and server() throws.
  if (options.fakeServer && options.realSockets) {
    loopback_ = std::make_unique<FakeServer>();
  } else {
    scripted_ = std::make_shared<ScriptedTransport>();
    HttpTransport::install(scripted_);
  }
  setUpProcess();
}

// Shared by the constructor and relaunch. The screen size and documents path are set after the
// reset, so the fresh application object gets them.
void Driver::setUpProcess() {
  resetProcessState(clock_);
  Screen::main().setSize(screenSize_);
  Application::shared().setDocumentsPath(documents_.path());
}

Driver::~Driver() { finish(); }

ServerScript& Driver::server() {
  if (!hasServer_) throw std::logic_error("this driver was made without a server");
  // When there is no loopback, the constructor always made scripted_, so the dereference has an
  // object behind it.
  if (loopback_) return *loopback_;
  return *scripted_;
}

// The factory is called on each launch, so a relaunch gets a new delegate. settle runs what the
// launch posted, without moving the clock.
bool Driver::launch(const ApplicationDelegateFactory& makeDelegate) {
  bool launched = Application::shared().launch(makeDelegate());
  settle();
  return launched;
}

bool Driver::relaunch(const ApplicationDelegateFactory& makeDelegate) {
  // No timer check happens here. The old run's tasks and timers are dropped by the reset.
  setUpProcess();
  return launch(makeDelegate);
}

std::shared_ptr<ViewController> Driver::topScreen() const {
  auto w = window();
  return w ? w->topViewController() : nullptr;
}

void Driver::advance(Millis ms) {
  // Scripted replies due within `ms` arrive at their moments during the advance.
  NetworkOpen open(scripted_.get());
  RunLoop::main().advance(ms);
}

bool Driver::runUntil(const std::function<bool()>& done, Millis timeoutMs) {
  // The loopback server answers in real time, so the loop's own wait is enough.
  if (!scripted_) return RunLoop::main().runUntil(done, timeoutMs);
  NetworkOpen open(scripted_.get());
  RunLoop& loop = RunLoop::main();
  // There are two budgets: `limit` in virtual time bounds how far the clock may jump, and
  // `deadline` in real time bounds waiting for other threads. For example, at now=1000 with
  // timeout 5000, an answer due at 1300 is jumped to, while one due at 7000 is past limit 6000 and
  // is ignored.
  const Millis limit = loop.now() + timeoutMs;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto nextAnswer = [&]() -> std::optional<Millis> {
    auto next = scripted_->nextDelivery();
    if (next && *next <= limit) return next;
    return std::nullopt;
  };
  for (;;) {
    settle();
    if (done()) return true;
    // What the background queue is working on lands before time moves on.
    if (BackgroundQueue::shared().waitUntilIdle(kBackgroundJobLimit)) settle();
    if (done()) return true;
    if (auto next = nextAnswer()) {
      // The max keeps a delivery time already past from giving a negative advance; it then
      // advances by 0.
      loop.advance(std::max<Millis>(0, *next - loop.now()));
      continue;
    }
    // No scripted answer is on its way: only work on other threads can still make it hold.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The real-time budget is spent; one last check of the condition decides.
    if (left.count() <= 0) return done();
    // This waits in real time until the condition holds or other threads schedule a scripted
    // answer within the limit.
    loop.runUntil([&] { return done() || nextAnswer().has_value(); }, left.count());
    if (done()) return true;
    // The wait ended without a new answer to jump to, so it timed out.
    if (!nextAnswer()) return false;
  }
}

void Driver::waitFor(const std::string& text, Millis timeoutMs) {
  if (!runUntil([&] { return shows(text); }, timeoutMs)) reader::failNotShown(text, timeoutMs);
}

void Driver::settle() { RunLoop::main().runUntilIdle(); }

reader::ScreenReading Driver::read() const { return reader::readScreen(); }

std::string Driver::screenText() const { return reader::screenText(); }

std::optional<std::string> Driver::title() const { return read().title(); }

std::vector<std::string> Driver::barItems(reader::BarSide side) const { return read().barItems(side); }

std::vector<std::string> Driver::texts() const { return read().texts(); }

bool Driver::shows(const std::string& text) const { return read().shows(text); }

std::vector<std::string> Driver::rows() const { return read().rows(); }

std::optional<reader::HUDReading> Driver::hud() const { return read().hud(); }
std::optional<reader::MapReading> Driver::map() const { return read().map(); }

std::optional<reader::PlayerReading> Driver::player() const { return read().player(); }

std::optional<reader::AlertReading> Driver::alert() const { return read().alert; }

std::optional<reader::AlertReading> Driver::sheet() const { return read().sheet; }

std::vector<reader::TabReading> Driver::tabs() const { return read().tabs(); }

std::vector<std::string> Driver::rowsWithSections() const { return read().rowsWithSections(); }

std::vector<std::string> Driver::indexTitles() const { return read().indexTitles(); }

reader::ListReading Driver::list() const {
  auto reading = read();
  // failFind never returns, so the dereference below runs only when a list is on screen.
  if (!reading.list) failFind("no list is on screen");
  return *reading.list;
}

std::optional<Rect> Driver::keyboardFrame() const {
  auto w = window();
  return w ? w->keyboard().frame() : std::nullopt;
}

std::optional<std::string> Driver::wheelRow() const {
  auto reading = read();
  auto wheels = reader::openWheels(reading);
  if (wheels.empty()) return std::nullopt;
  std::string row;
  // The separator goes only between texts: ["a","b","c"] gives "a | b | c", and a wheel with no
  // texts gives "".
  for (const auto& text : wheels.front()->texts) row += (row.empty() ? "" : " | ") + text;
  return row;
}

std::vector<std::string> Driver::rows(const reader::Locator& list) const {
  // find throws when nothing matches, so `view` is never null here.
  auto view = find(list);
  return read().rowsWithin(*view);
}

void Driver::failFind(const std::string& reason) const { reader::fail(reason); }

std::shared_ptr<View> Driver::find(const reader::Locator& where) const {
  auto reading = read();
  auto match = reader::find(reading, where);
  if (!match) failFind("nothing on screen matches " + where.describe());
  // Bar items and tabs can match a locator without having a view of their own.
  if (!match.element->view) failFind(where.describe() + " is a bar item or tab, not a view");
  return match.element->view;
}

bool Driver::exists(const reader::Locator& where) const {
  auto reading = read();
  // Unlike find, a missing match returns false instead of throwing.
  return static_cast<bool>(reader::find(reading, where));
}

void Driver::tap(const reader::Locator& where) {
  // Each action has the reader act, then settles: the clock stays put and the scripted network
  // stays closed, so requests sent stay in flight.
  reader::tap(where);
  settle();
}

void Driver::tapAt(Point windowPoint) {
  reader::tapAt(windowPoint);
  settle();
}

void Driver::type(const reader::Locator& field, const std::string& text) {
  reader::type(field, text);
  settle();
}

void Driver::selectRow(const std::string& text) {
  reader::selectRow(text);
  settle();
}

bool Driver::swipe(const reader::Locator& inside, Point toOffset, bool decelerate) {
  bool scrolled = reader::swipe(inside, toOffset, decelerate);
  settle();
  return scrolled;
}

bool Driver::swipeBack() {
  bool began = reader::swipeBack();
  settle();
  return began;
}

bool Driver::scrollDown() {
  bool moved = reader::scrollList(reader::ListDirection::down);
  settle();
  return moved;
}

bool Driver::scrollUp() {
  bool moved = reader::scrollList(reader::ListDirection::up);
  settle();
  return moved;
}

void Driver::pull() {
  reader::pullList();
  settle();
}

void Driver::pullUp() {
  reader::pullUpList();
  settle();
}

void Driver::swipeRow(const std::string& text) {
  reader::swipeRow(text);
  settle();
}

void Driver::tapIndexTitle(const std::string& title) {
  reader::tapIndexTitle(title);
  settle();
}

void Driver::longPress(const reader::Locator& where, std::optional<Millis> holdMs) {
  // The hold moves the clock through advance, so the network is open meanwhile and scripted
  // replies due during the hold arrive.
  reader::hold(where, [this](Millis ms) { advance(ms); }, holdMs);
  settle();
}

void Driver::pinch(const reader::Locator& where, double factor) {
  reader::pinch(where, factor);
  settle();
}

void Driver::doubleTap(const reader::Locator& where) {
  reader::doubleTap(where);
  settle();
}

void Driver::pressAlertButton(const std::string& title) {
  reader::pressAlertButton(title);
  settle();
}

void Driver::tapLeftBarItem() {
  reader::tapBarItem(reader::BarSide::left);
  settle();
}

void Driver::tapRightBarItem(const std::optional<std::string>& title) {
  reader::tapBarItem(reader::BarSide::right, title);
  settle();
}

void Driver::tapTab(const std::string& title) {
  reader::tapTab(title);
  settle();
}

void Driver::pickPhotos(int count, Size size) {
  reader::pickPhotos(size, count);
  settle();
}

void Driver::turnWheel(const std::string& text) {
  reader::turnWheel(text);
  settle();
}

void Driver::turnWheel(Millis date) {
  reader::turnDateWheel(date);
  settle();
}

// expectedTimers_ starts at 0, so by default any pending one-shot timer fails the test.
void Driver::expectPendingTimers(std::size_t count) { expectedTimers_ = count; }

void Driver::allowPendingTimers() { expectedTimers_.reset(); }

void Driver::finish() {
  // A second call, such as the destructor's after an explicit finish, does nothing.
  if (finished_) return;
  finished_ = true;
  std::size_t pending = RunLoop::main().pendingOneShotTimers();
  // A test that has already failed gets no timer report, so its first failure stays in front.
  if (expectedTimers_ && pending != *expectedTimers_ && !::testing::Test::HasFailure()) {
    ADD_FAILURE() << pending << " one-shot timer(s) pending at the end of the test, " << *expectedTimers_
                  << " expected: advance the clock past them, or declare them with expectPendingTimers(n) or "
                     "allowPendingTimers().\nThe screen:\n"
                  << screenText();
  }
  resetProcessState(std::make_shared<VirtualClock>());
  // Only the scripted transport was installed. Resetting loopback_ destroys the FakeServer, which
  // stops its thread.
  if (scripted_) HttpTransport::install(nullptr);
  scripted_.reset();
  loopback_.reset();
}

}  // namespace platform::testing
