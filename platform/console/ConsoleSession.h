#pragma once
// What a script and a terminal session share: runs one command at a time on the app's
// run loop and prints what followed from it (Console.h gives the transcript).
//
// A command runs after what is due (replies that arrived, timers due now). After one
// that touches the screen, types, presses an alert's button, hands photos, turns a
// wheel or opens a screen, the loop runs until the app's own work is done (OwnWork.h:
// the jobs of the background queue and the chat kit's thread handed back, the
// animations it started ended, never a server's reply); after the others until idle. `settle` runs the loop until no request the
// app sent is still out and the own work that followed is done. The clock moves only
// in `wait`, `waitfor`, `settle`, `hold` and to the end of a command's animations.
// Then the session prints, each on a line of its own:
//   seen: hud: 验证码已发送 [toast]   a message that came and went while it ran
//                                    (PassingMessages.h)
//   opened: tel:10086                an address the app opened (Application::openURL)
//   note: 3 in sight have "删除"; ...  a tap or hold that took the first of several
//                                    targets, with the list of them
// and the screen when it differs from the last one printed (`show` prints it always).
// Every command that touches the screen (tap, hold, type, back, tab, swipe, wheel,
// scroll, pull, more) waits for a toast over where its finger lands to pass (up to
// three seconds); one that a busy spinner, a popup, a lasting toast, the keyboard or a
// view drawn over its target (a bar over a list's end, a picture viewer) covers is
// refused with what covers it and the way past it (reader/Landing.h), and touches
// nothing; one not in sight while an opaque cover lies over the screen is refused as
// covered. An open alert or action sheet stands above everything: a tap on one of its
// buttons presses it, any other touch is refused naming its buttons.
// Of several targets that read the same, a tap or hold takes the first that nothing
// covers. `back` on a screen without a left bar item is refused, and one whose left
// item changed nothing (a name, a logo) is noted as having no back item.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "console/ConsoleCommand.h"
#include "console/OpenableScreens.h"
#include "console/PassingMessages.h"
#include "core/RunLoop.h"
#include "reader/Landing.h"

namespace platform {

// Where a command's finger lands, and what it means to touch there, for a message.
struct ConsoleAim {
  std::string what;
  reader::Landing landing;
};

class ConsoleSession {
 public:
  // `stop` is asked while `wait`, `waitfor` and `settle` pass real time: true ends them early
  // (a person's Ctrl-C).
  ConsoleSession(std::ostream& out, const OpenableScreens& openable, std::function<bool()> stop = {});
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Runs what is due and prints the first screen.
  void start();
  // Runs the command and prints its transcript. Returns the run's exit status when the
  // run ends with it: 0 for quit, the app's status when it asked to exit. Throws
  // reader::ActionError when the command finds no target or cannot act.
  std::optional<int> run(const ConsoleCommand& command);
  // While a person is idle: runs what is due, prints the addresses opened, and prints
  // the screen when it changed since the last print and `mayPrintScreen` holds.
  // Returns the app's exit status when it asked to exit.
  std::optional<int> idle(bool mayPrintScreen);
  // The run loop's time of the last screen printed.
  Millis lastPrintTime() const { return lastPrintTime_; }
  // The line as the transcript echoes it: text typed into a secure field as dots.
  std::string echo(const ConsoleCommand& command, const std::string& line) const;

 private:
  void execute(const ConsoleCommand& c);
  // Before a command touches the screen: waits for a toast over where it lands to pass
  // (up to three seconds), then refuses when something still covers it
  // (reader/Landing.h). `aim` is asked anew each time; none when the command finds
  // nothing to touch (the command then fails with its own reason).
  void reach(const std::string& verb, const std::function<std::optional<ConsoleAim>()>& aim);
  // A tap or hold: on the whole TEXT, or the counted one; of several that read the same,
  // the first that nothing covers; with a note naming the others a finger can reach
  // when there are several.
  void touch(const ConsoleCommand& c, const std::string& verb, const std::function<void(const reader::Locator&)>& act);
  // Touches the front-most cover outside its content (reader/FrontCover.h).
  void tapOutside();
  void back();
  void open(const std::string& className);
  void wait(Millis ms) const;
  bool waitFor(const std::string& text, Millis limit) const;
  // The addresses the app opened and the text it copied since the last print.
  void printOpened();
  void printScreen(const std::string& screen);
  std::optional<int> exitStatus() const;

  std::ostream& out_;
  const OpenableScreens& openable_;
  std::function<bool()> stop_;
  std::size_t exitRequestsAtStart_;
  std::size_t openedPrinted_;
  std::size_t copiesPrinted_;
  std::string lastPrinted_;
  Millis lastPrintTime_ = 0;
  PassingMessages messages_;
  RunLoop::ObserverId observer_;
};

}  // namespace platform
