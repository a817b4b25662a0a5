#pragma once
// The console: runs the app's screens from commands (ConsoleCommand.h), one per line,
// and prints the screen as text (reader/ScreenText.h).
//
// It works on the process as it is set up (key window, run loop, clock): the app binary
// through runConsoleApp (ConsoleApp.h), tests after launching their own app.
//
// From a script (runConsole), on `out`:
//   --- screen ---             the screen at the start of the run,
//   <the screen's lines>
//   > wait 2                   then each command as read (text typed into a secure
//                              field as dots),
//   seen: hud: 已发送 [toast]   the messages that came and went while it ran,
//   opened: tel:10086          the addresses the app opened,
//   --- screen ---             and the screen after it when it differs from the last
//   <the screen's lines>        one printed (`show` prints it always).
// Before each command the loop runs what is due (replies that arrived, timers due now),
// and after it the loop runs until idle; a command that touches the screen, types,
// presses an alert's button, hands photos, turns a wheel or opens a screen returns
// once the app's own work is done too (OwnWork.h: background jobs handed back, the
// animations it started ended; never a server's reply, which is `waitfor`'s). The clock
// moves only in `wait`, `waitfor`, `hold` (the finger stays down while time passes as
// in `wait`, as long as the long press needs) and to the end of a command's animations.
// On the real clock `wait` waits that long while running the loop, and
// `waitfor` runs the loop until the text shows or its time is up. On a virtual clock
// `wait` advances the clock, and `waitfor` advances it 100 ms at a time until the text
// shows or the time is up (replies from other threads are taken as they have arrived;
// nothing waits in real time).
//
// Exit status: 0 at `quit` or the end of input; 1 when a command finds no target or
// cannot act, an `expect` fails or a `waitfor` times out (the reason and the screen go
// to `err`); 2 for a line that is no command; the app's own status when it asks to exit
// (Application::requestExit). Nothing after a failing line runs.
//
// With a person at a terminal (runInteractiveConsole) the transcript is the same, less
// the echo of each command, which the terminal shows as typed. A failing line prints
// its reason on `err` and the console waits for the next one. While the person is idle
// the loop keeps running, and the screen is printed again when what a person reads
// changes beyond a running clock (a reply, a HUD or toast that comes or goes;
// ScreenChange.h), at most every kIdlePrintMs; the half-typed line is drawn again
// below it. Exit status: 0 at
// `quit` or the end of input (Ctrl-D), 130 after Ctrl-C, the app's own when it asks
// to exit.

#include <iosfwd>

#include "console/LineSource.h"
#include "console/OpenableScreens.h"

namespace platform {

inline constexpr Millis kIdlePrintMs = 1000;
inline constexpr int kInterruptedStatus = 130;

int runConsole(std::istream& commands, std::ostream& out, std::ostream& err,
               const OpenableScreens& openable = OpenableScreens());

int runInteractiveConsole(LineSource& lines, std::ostream& out, std::ostream& err,
                          const OpenableScreens& openable = OpenableScreens());

}  // namespace platform
