#pragma once
// The test driver: runs an app the way a person uses it, on a clock only the test
// moves.
//
// Making a driver sets the process up for one test: the main run loop on a fresh
// virtual clock, a fresh application object, the chosen screen size, a reset
// instant-messaging kit and share kit, an empty image registry, no image loader, every picture
// source of the image picker available, a fresh documents folder
// (Application::documentsPath, removed at the end) and, unless turned off, a scripted
// server for the app to be pointed at (server(): its scripts and recorded requests).
// It is played by a ScriptedTransport installed as the process's HTTP transport, on the
// virtual clock; a test whose point is a real socket asks for a loopback FakeServer
// instead, answering in real time through the app's curl transport. Without a server
// the scripted transport is still installed, so nothing reaches a real network.
// launch() then makes the app's delegate through the factory and runs its launch
// sequence.
//
// The driver finds, reads and acts through reader/ (Locator.h, Person.h): what it
// finds is what a person sees, its taps go through hit-testing, and a failed find or
// action throws reader::ActionError, whose message holds the reason and the screen.
// Every action ends by running the loop until idle (posted tasks and the timers due
// now; the clock does not move); the scripted network does not move meanwhile either,
// so what a tap sends is still on its way when the tap returns. Time moves with
// advance(), and scripted replies arrive at their moments within it. runUntil() lets
// the replies arrive: it moves the clock to each next scripted answer (never further
// than its limit), and waits in real time only for work on other threads (decoding,
// disk, the store) or, with the loopback server, for replies.
//
// At the end (finish(), or the destructor) the test fails when a one-shot timer is
// still pending that it did not declare with expectPendingTimers() or
// allowPendingTimers(); repeating timers do not count. The report is left out when the
// test has already failed. Then the driver waits for the background jobs still running
// (core/InBackground.h), drops their results with the loop's other tasks, resets the
// process state and removes the folder; relaunch() waits and drops the same way.
// One driver at a time: the state it sets up is process-wide.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/Application.h"
#include "controllers/Screen.h"
#include "controllers/Window.h"
#include "core/Clock.h"
#include "media/MadeUpPhoto.h"
#include "reader/Locator.h"
#include "reader/ScreenReading.h"
#include "testing/FakeServer.h"
#include "testing/ScriptedTransport.h"
#include "core/TemporaryDirectory.h"

namespace platform::testing {

struct DriverOptions {
  Size screenSize = Screen::kDefaultSize;
  // A scripted server for the app to be pointed at.
  bool fakeServer = true;
  // Plays it on a loopback FakeServer in real time (with the app's curl transport)
  // instead of the scripted transport: for tests whose point is a real socket.
  bool realSockets = false;
  Millis clockStart = VirtualClock::kDefaultStart;
};

class Driver {
 public:
  explicit Driver(DriverOptions options = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // ---- Set-up.
  // Throws std::logic_error when the driver was made without one.
  ServerScript& server();
  const std::filesystem::path& documentsPath() const { return documents_.path(); }
  VirtualClock& clock() { return *clock_; }
  // Makes the delegate and launches it, then runs the loop until idle; returns what its
  // launch sequence returned.
  bool launch(const ApplicationDelegateFactory& makeDelegate);
  // The app ends as a killed process would and starts again through `makeDelegate`: the
  // process state is reset as for a new driver (the old run's tasks and timers are
  // dropped, unchecked), while the documents folder, the FakeServer and the clock stay.
  // Returns what the new launch sequence returned.
  bool relaunch(const ApplicationDelegateFactory& makeDelegate);
  template <class D>
  std::shared_ptr<D> delegate() const {
    return std::dynamic_pointer_cast<D>(Application::shared().delegate());
  }
  std::shared_ptr<Window> window() const { return Application::shared().keyWindow(); }
  // The screen a person is looking at (Window::topViewController).
  std::shared_ptr<ViewController> topScreen() const;

  // ---- Time.
  void advance(Millis ms);
  // Runs the loop until `done` holds, letting replies arrive: scripted answers due
  // within `timeoutMs` of virtual time come at their moments (the clock moves to each),
  // and work on other threads is waited for up to `timeoutMs` of real time. Returns done().
  [[nodiscard]] bool runUntil(const std::function<bool()>& done, Millis timeoutMs = 5000);
  // runUntil the text shows (ScreenReading::shows); throws ActionError on time-out.
  void waitFor(const std::string& text, Millis timeoutMs = 5000);
  // Runs posted tasks and due timers until none is left; the clock does not move.
  void settle();

  // ---- Reading what a person sees.
  reader::ScreenReading read() const;
  // The screen as text (reader/ScreenText.h).
  std::string screenText() const;
  std::optional<std::string> title() const;
  std::vector<std::string> barItems(reader::BarSide side) const;
  std::vector<std::string> texts() const;
  // True when `text` is part of some text on screen.
  bool shows(const std::string& text) const;
  std::vector<std::string> rows() const;
  std::optional<reader::HUDReading> hud() const;
  // The first map on screen: its centre and pins; none when no map shows.
  std::optional<reader::MapReading> map() const;
  // The first movie player on screen: address, state, position, length; none when none shows.
  std::optional<reader::PlayerReading> player() const;
  std::optional<reader::AlertReading> alert() const;
  std::optional<reader::AlertReading> sheet() const;
  std::vector<reader::TabReading> tabs() const;
  // The visible rows with the section titles in their places ("section: 小班").
  std::vector<std::string> rowsWithSections() const;
  std::vector<std::string> indexTitles() const;
  // How the front-most list stands (reader/FrontList.h); throws ActionError when no
  // list is on screen.
  reader::ListReading list() const;
  // Where the key window's keyboard stands while it is up (controllers/Keyboard.h);
  // none while it is down.
  std::optional<Rect> keyboardFrame() const;
  // The chosen rows of the first open picker wheel as `show` prints them (joined by
  // " | "; a date wheel's date); none when no wheel is open.
  std::optional<std::string> wheelRow() const;
  // The visible rows inside the view `list` names (a table by its test id or tag), as
  // rows() reads them; throws ActionError as find() does.
  std::vector<std::string> rows(const reader::Locator& list) const;

  // ---- Finding; each throws ActionError when nothing on screen matches.
  std::shared_ptr<View> find(const reader::Locator& where) const;
  std::shared_ptr<View> find(const std::string& text) const { return find(reader::Locator::withText(text)); }
  // As find, and the view must be a T.
  template <class T>
  std::shared_ptr<T> findAs(const reader::Locator& where) const {
    auto view = std::dynamic_pointer_cast<T>(find(where));
    if (!view) failFind(where.describe() + " is not of the class asked for");
    return view;
  }
  bool exists(const reader::Locator& where) const;

  // ---- Acting as a person (reader/Person.h); each settles afterwards.
  void tap(const std::string& text) { tap(reader::Locator::withText(text)); }
  void tap(const reader::Locator& where);
  void tapAt(Point windowPoint);
  // Types into the field or text view with that placeholder.
  void type(const std::string& placeholder, const std::string& text) {
    type(reader::Locator::withPlaceholder(placeholder), text);
  }
  void type(const reader::Locator& field, const std::string& text);
  void selectRow(const std::string& text);
  bool swipe(const reader::Locator& inside, Point toOffset, bool decelerate = true);
  bool swipeBack();
  // ---- The front-most list (reader/Person.h).
  // One screen down or up; true when the list moved.
  bool scrollDown();
  bool scrollUp();
  // Pulls the list down past its top (to refresh), or up past its end (for more).
  void pull();
  void pullUp();
  // Swipes left the row showing `text` to show its actions; tap("删除") then presses one.
  void swipeRow(const std::string& text);
  void tapIndexTitle(const std::string& title);
  // ---- Gestures.
  // Holds a finger on the target as long as its long-press recognisers need, or for
  // `holdMs`, moving the virtual clock meanwhile.
  void longPress(const reader::Locator& where, std::optional<Millis> holdMs = std::nullopt);
  void longPress(const std::string& text) { longPress(reader::Locator::withText(text)); }
  void pinch(const reader::Locator& where, double factor);
  void doubleTap(const reader::Locator& where);
  // A button of the open alert, else of the open action sheet.
  void pressAlertButton(const std::string& title);
  void tapLeftBarItem();
  // The first right item, or the one showing `title`.
  void tapRightBarItem(const std::optional<std::string>& title = std::nullopt);
  void tapTab(const std::string& title);
  // The pickers (reader/Pickers.h): hands the open photo picker `count` made-up photos;
  // turns the open wheel to the row reading `text` (a date wheel: yyyy-MM-dd, HH:mm or
  // "yyyy-MM-dd HH:mm"), or the open date wheel to `date`.
  void pickPhotos(int count = 1, Size size = kMadeUpPhotoSize);
  void turnWheel(const std::string& text);
  void turnWheel(Millis date);

  // ---- Timers left at the end.
  void expectPendingTimers(std::size_t count);
  void allowPendingTimers();
  // Checks the timers and resets the process state; once.
  void finish();

 private:
  [[noreturn]] void failFind(const std::string& reason) const;

  void setUpProcess();

  std::shared_ptr<VirtualClock> clock_;
  Size screenSize_;
  TemporaryDirectory documents_;
  std::shared_ptr<ScriptedTransport> scripted_;  // installed as the process's transport
  std::unique_ptr<FakeServer> loopback_;
  bool hasServer_ = false;
  std::optional<std::size_t> expectedTimers_ = 0;  // none: any number
  bool finished_ = false;
};

}  // namespace platform::testing
