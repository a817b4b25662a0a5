#pragma once
// One line of a console script, parsed.
//
//   show                      print the screen
//   tap TEXT | tap #TAG       tap what reads TEXT, or the view with that tag (#12) or
//                             test id (#login); TEXT N (`tap 删除 2`): the Nth of those
//                             in sight, unless something reads all of "TEXT N"
//   tap outside               touch the front-most cover (a pop-over, an overlay, a
//                             dimming layer, a picture viewer, the full-screen player,
//                             an action sheet) outside its content, or the screen
//                             above the keyboard
//                             (reader/FrontCover.h); fails when nothing covers the screen
//   type TARGET TEXT          type TEXT into a field or text view: TARGET is its
//                             placeholder (a text view's prompt), the text it holds,
//                             the label of the row it sits in, or #TAG; TEXT may be
//                             empty, which clears it
//   back                      tap the top screen's left bar item
//   alert BUTTON              press a button of the open alert or action sheet
//   tab TITLE                 tap a tab
//   wait SECONDS              let time pass
//   waitfor TEXT [SECONDS]    wait until TEXT shows (10 seconds unless given)
//                             SECONDS is from 0 to a day; a negative, endless or
//                             longer wait is refused
//   settle [SECONDS]          wait until no request the app sent is still out (a
//                             standing poll aside) and its own work is back (10
//                             seconds unless given, as waitfor takes them); fails
//                             naming what is still out
//   expect TEXT               TEXT is part of some text on screen
//   pick [WxH] [N]            hand the open photo picker N made-up photos of W x H
//                             pixels (1 of 640x480 unless given); fails when the
//                             picker takes fewer (a library picker then shows its limit)
//   wheel TEXT                turn the open picker wheel to the row reading TEXT; a
//                             date wheel takes yyyy-MM-dd (also HH:mm, or both); fails
//                             when no wheel is open or none has such a row. `show`
//                             prints an open wheel as "wheel: " and its chosen rows
//   scroll down|up            swipe the front-most list by one screen (`show` ends
//                             with "more below" / "more above" while there is more)
//   pull                      drag the front-most list down past its top and let go
//                             (a pull-to-refresh header begins refreshing)
//   more                      drag it up past its end (a pull-to-refresh footer
//                             begins loading more), also when it is shorter than
//                             the screen
//   swipe TEXT                swipe left the row showing TEXT to show its actions,
//                             which `tap` then presses (`tap 删除`)
//   hold TEXT | hold #TAG     long-press what reads TEXT (or the view with that tag
//                             or test id), as long as it needs; N counts as in tap
//   open CLASSNAME            push a screen that nothing opens in this edition onto the
//                             navigation stack on show (OpenableScreens.h)
//   help                      print the commands, one line each
//   quit                      end the run with status 0
//
// Lines are trimmed; blank lines and lines whose first character is "#" are comments.
// Quoting: an argument in double quotes is taken as written, spaces included, and never
// as a #TAG: `type "请输入 手机号" 138`, `tap "#1 班"`, `expect "  x"`,
// `waitfor "第 2" 5`. TEXT is the rest of the line; in `waitfor`, a last word that is a
// number is the SECONDS unless TEXT is quoted.
//
// Each command is one row of the command table in ConsoleCommand.cpp (its name, how it
// is written, what it does, its parser); `help`, `pondlet --help` and the suggestion
// for a mistyped command all read that table.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "media/MadeUpPhoto.h"
#include "reader/Locator.h"
#include "views/Geometry.h"

namespace platform {

inline constexpr Size kDefaultPhotoSize = kMadeUpPhotoSize;

enum class ConsoleVerb {
  show, tap, outside, type, back, alert, tab, wait, waitfor, expect, pick, wheel, scroll, pull, more, swipe, hold, open, help,
  quit, settle
};

struct ConsoleCommand {
  ConsoleVerb verb = ConsoleVerb::show;
  // tap, hold: what to touch; type: the field.
  reader::Locator target;
  // tap, hold: when TEXT ends in a number, the text before it counting that number
  // (Locator::nth), taken when nothing on screen reads the whole TEXT.
  std::optional<reader::Locator> countedTarget;
  // type: the text to type; alert, tab, waitfor, expect, wheel, swipe: the button, title or text;
  // open: the screen's class name.
  std::string text;
  // scroll.
  reader::ListDirection direction = reader::ListDirection::down;
  // wait, waitfor, settle.
  double seconds = 0;
  // pick: the size in pixels of the photos handed to the open photo picker, and how many.
  Size photoSize = kDefaultPhotoSize;
  int photoCount = 1;
};

// A line that is no command the console knows, or lacks what its command needs.
class CommandSyntaxError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

inline constexpr double kDefaultWaitforSeconds = 10;
inline constexpr double kDefaultSettleSeconds = 10;
inline constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// "WxH" with two positive numbers, such as 375x667; none otherwise.
std::optional<Size> parseSizeText(std::string_view text);

// None for a blank line or a comment; throws CommandSyntaxError. An unknown command's
// error names the known command nearest to it.
std::optional<ConsoleCommand> parseCommandLine(std::string_view line);

// The commands as `help` prints them: one line each, how it is written and what it
// does, in the table's order.
std::string consoleCommandHelp();

// The known command whose name is fewest edits away from `word` (the first in the
// table on a tie).
std::string nearestCommand(std::string_view word);

}  // namespace platform
