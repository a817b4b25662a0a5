/*
 * Turns one console script line into a ConsoleCommand by splitting off its first word and finding
 * its row in a command table; each row holds a verb, its help text and an optional argument
 * reader. The reader fills the command's fields or throws CommandSyntaxError, and a row with no
 * reader refuses any arguments. The same table feeds the help listing and the nearest-name
 * suggestion for an unknown word, which ranks names by an edit distance that counts a swap of
 * neighbours as one edit. The readers share helpers for words, quoted strings, numbers and wait
 * lengths.
 */
#include "console/ConsoleCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "core/TrimSpaces.h"

namespace platform {

namespace {

// The first word of `s` and what follows it (trimmed).
std::pair<std::string_view, std::string_view> firstWord(std::string_view s) {
  // Splits at the first whitespace character, so firstWord("tap 删除 2") gives "tap" and "删除 2"; a
  // string with no whitespace is all word and an empty rest.
  auto end = s.find_first_of(kWhiteSpace);
  if (end == std::string_view::npos) return {s, {}};
  return {s.substr(0, end), trimSpaces(s.substr(end))};
}

struct Argument {
  std::string text;
  bool quoted = false;
};

bool isWhollyQuoted(std::string_view s) {
  // Only the first and last characters may be quotes: "\"a\" \"b\"" fails because the search from
  // index 1 finds an inner quote first, and a lone quote fails the size test.
  return s.size() >= 2 && s.front() == '"' && s.back() == '"' && s.find('"', 1) == s.size() - 1;
}

// The rest of a line as one argument: quotes around all of it are taken off.
Argument restArgument(std::string_view s) {
  // The quoted flag lets a written "" stand for empty text, which requireText otherwise treats as
  // a missing argument.
  if (isWhollyQuoted(s)) return {std::string(s.substr(1, s.size() - 2)), true};
  return {std::string(s), false};
}

// A leading argument: a quoted string, or a word. Returns it and what follows.
std::pair<Argument, std::string_view> leadingArgument(std::string_view s) {
  if (!s.empty() && s.front() == '"') {
    // There is no escape: the argument ends at the next quote, and what follows it is trimmed and
    // returned as the rest.
    auto close = s.find('"', 1);
    if (close == std::string_view::npos) throw CommandSyntaxError("a quote is not closed");
    return {{std::string(s.substr(1, close - 1)), true}, trimSpaces(s.substr(close + 1))};
  }
  auto [word, rest] = firstWord(s);
  return {{std::string(word), false}, rest};
}

// The whole of `s` as a number; any, negative and non-finite ones too.
std::optional<double> number(std::string_view s) {
  double value = 0;
  // std::from_chars reads "inf", "nan" and negative values but no leading '+' or spaces; the end
  // check rejects trailing text such as "5s".
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The whole of `s` as a finite number that is not negative.
std::optional<double> nonNegativeNumber(std::string_view s) {
  auto value = number(s);
  // NaN fails std::isfinite, so it is refused here along with infinities and negatives.
  return value && std::isfinite(*value) && *value >= 0 ? value : std::nullopt;
}

// A wait's SECONDS: a number from 0 to a day.
double waitSeconds(std::string_view s, const std::string& verb) {
  auto value = number(s);
  if (!value) throw CommandSyntaxError(verb + " needs SECONDS, a number of seconds");
  // For example "90000" exceeds the 86400 seconds of kMaxWaitSeconds and is refused, with the
  // limit printed as a whole number.
  if (!std::isfinite(*value) || *value < 0 || *value > kMaxWaitSeconds) {
    throw CommandSyntaxError(verb + " waits from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
                             " seconds (a day), not " + std::string(s));
  }
  return *value;
}

std::string requireText(const Argument& a, const std::string& verb, const std::string& what) {
  // Only an unquoted empty argument counts as missing; a quoted "" passes and yields empty text.
  if (a.text.empty() && !a.quoted) throw CommandSyntaxError(verb + " needs " + what);
  return a.text;
}

reader::Locator locatorOf(const Argument& a, reader::Locator::By plain) {
  // Quoted text is always matched as plain text, so `tap "#1 班"` never becomes a tag.
  if (a.quoted) return {plain, a.text, 0};
  return reader::Locator::parse(a.text, plain);
}

void touchTarget(std::string_view rest, ConsoleCommand& c, const std::string& verb) {
  Argument a = restArgument(rest);
  requireText(a, verb, "TEXT or #TAG");
  c.target = locatorOf(a, reader::Locator::By::text);
  // "删除 2": the second of the targets reading "删除", unless something reads "删除 2".
  if (a.quoted) return;
  // For "删除 2" the last word "2" becomes nth 2 on a counted target reading "删除", while target
  // keeps the whole "删除 2"; a last word that is not a whole positive number (including "0" or
  // "-1") leaves countedTarget unset.
  auto lastSpace = rest.find_last_of(kWhiteSpace);
  if (lastSpace == std::string_view::npos) return;
  std::string_view count = rest.substr(lastSpace + 1);
  std::size_t nth = 0;
  auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), nth);
  if (error != std::errc() || end != count.data() + count.size() || nth == 0) return;
  c.countedTarget = locatorOf(restArgument(trimSpaces(rest.substr(0, lastSpace))), reader::Locator::By::text);
  c.countedTarget->nth = nth;
}

void tapArguments(std::string_view rest, ConsoleCommand& c) { touchTarget(rest, c, "tap"); }
void holdArguments(std::string_view rest, ConsoleCommand& c) { touchTarget(rest, c, "hold"); }

void typeArguments(std::string_view rest, ConsoleCommand& c) {
  // The first argument is the field and the rest is the text: `type "请输入 手机号" 138` gives target
  // "请输入 手机号" and text "138"; with no text after the target the text is empty.
  auto [target, text] = leadingArgument(rest);
  requireText(target, "type", "TARGET (a placeholder, the text held, a row's label or #TAG) and TEXT");
  c.target = locatorOf(target, reader::Locator::By::placeholder);
  // Quotes around the whole text are removed, so `type name ""` types empty text.
  c.text = restArgument(text).text;
}

void textArgument(std::string_view rest, ConsoleCommand& c, const std::string& verb, const std::string& what) {
  c.text = requireText(restArgument(rest), verb, what);
}

void alertArguments(std::string_view rest, ConsoleCommand& c) { textArgument(rest, c, "alert", "BUTTON"); }
void tabArguments(std::string_view rest, ConsoleCommand& c) { textArgument(rest, c, "tab", "TITLE"); }
void expectArguments(std::string_view rest, ConsoleCommand& c) { textArgument(rest, c, "expect", "TEXT"); }
void swipeArguments(std::string_view rest, ConsoleCommand& c) { textArgument(rest, c, "swipe", "TEXT"); }
void wheelArguments(std::string_view rest, ConsoleCommand& c) {
  textArgument(rest, c, "wheel", "TEXT, the row to turn to");
}

void scrollArguments(std::string_view rest, ConsoleCommand& c) {
  // The rest must be exactly one of the two words; it is already trimmed, so surrounding spaces do
  // not matter.
  if (rest != "down" && rest != "up") throw CommandSyntaxError("scroll needs down or up");
  c.direction = rest == "down" ? reader::ListDirection::down : reader::ListDirection::up;
}

void openArguments(std::string_view rest, ConsoleCommand& c) {
  // An empty rest passes and leaves text empty, which the session treats as a request to list the
  // openable screens.
  if (rest.find_first_of(kWhiteSpace) != std::string_view::npos) {
    throw CommandSyntaxError("open takes one CLASSNAME, the screen's class");
  }
  c.text = std::string(rest);
}

void pickArguments(std::string_view rest, ConsoleCommand& c) {
  auto [first, afterFirst] = firstWord(rest);
  // A first word containing 'x' is read as the size, and the count is the word after it; "pick 3"
  // keeps the default size, and an empty rest keeps both defaults.
  if (first.find('x') != std::string_view::npos) {
    auto size = parseSizeText(first);
    if (!size) throw CommandSyntaxError("pick wants WxH in pixels, such as 640x480");
    c.photoSize = *size;
    std::tie(first, afterFirst) = firstWord(afterFirst);
  }
  if (first.empty()) return;
  auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), c.photoCount);
  // The count must be a whole number of at least 1 and must be the last word: "pick 640x480 2
  // more" is refused.
  if (error != std::errc() || end != first.data() + first.size() || c.photoCount < 1 || !afterFirst.empty()) {
    throw CommandSyntaxError("pick takes [WxH] [N]: a size such as 640x480, then a number of photos");
  }
}

void waitArguments(std::string_view rest, ConsoleCommand& c) { c.seconds = waitSeconds(rest, "wait"); }

void settleArguments(std::string_view rest, ConsoleCommand& c) {
  c.seconds = rest.empty() ? kDefaultSettleSeconds : waitSeconds(rest, "settle");
}

void waitforArguments(std::string_view rest, ConsoleCommand& c) {
  c.seconds = kDefaultWaitforSeconds;
  // With quoted text, anything after the closing quote must be a valid SECONDS, or waitSeconds
  // throws.
  if (!rest.empty() && rest.front() == '"') {
    auto [text, after] = leadingArgument(rest);
    c.text = text.text;
    if (!after.empty()) c.seconds = waitSeconds(after, "waitfor");
    return;
  }
  auto lastSpace = rest.find_last_of(kWhiteSpace);
  // Any numeric last word, even a negative one, is taken as SECONDS and then checked, so "waitfor
  // x -1" throws instead of waiting for "x -1"; unquoted "waitfor 第 2" waits 2 seconds for "第".
  if (lastSpace != std::string_view::npos && number(rest.substr(lastSpace + 1))) {
    c.seconds = waitSeconds(rest.substr(lastSpace + 1), "waitfor");
    rest = trimSpaces(rest.substr(0, lastSpace));
  }
  // After a trailing number is removed, empty text is refused as missing.
  c.text = requireText({std::string(rest), false}, "waitfor", "TEXT");
}

// One command: its name, how it is written and what it does (for help), and the
// reader of its arguments, which throws CommandSyntaxError; none for a command that
// takes no arguments. A row with a `word` is the command written with exactly that
// word after its name (`tap outside`), taken before the row of the same name without.
struct CommandRow {
  std::string_view name;
  ConsoleVerb verb;
  std::string_view usage;
  std::string_view summary;
  void (*readArguments)(std::string_view rest, ConsoleCommand& c);
  // An empty word marks the plain row for its name; a non-empty one matches only when the rest
  // equals it exactly.
  std::string_view word = {};
};

// The commands, in the order help lists them; a new command is one more row.
constexpr CommandRow kCommands[] = {
    {"show", ConsoleVerb::show, "show", "print the screen", nullptr},
    {"tap", ConsoleVerb::tap, "tap TEXT|#TAG [N]",
     "tap what reads TEXT (or shows that image), or the view with that tag or test id; N: the Nth of them",
     tapArguments},
    {"tap", ConsoleVerb::outside, "tap outside",
     "touch the front-most pop-over, overlay, dimming layer, picture viewer, full-screen player or action sheet "
     "outside its content, or the screen above the keyboard", nullptr,
     "outside"},
    {"type", ConsoleVerb::type, "type TARGET TEXT",
     "type into the field whose placeholder, text or row label is TARGET (or #TAG); \"\" clears it", typeArguments},
    {"back", ConsoleVerb::back, "back", "tap the top screen's left bar item", nullptr},
    {"alert", ConsoleVerb::alert, "alert BUTTON", "press a button of the open alert or action sheet", alertArguments},
    {"tab", ConsoleVerb::tab, "tab TITLE", "tap a tab", tabArguments},
    {"wait", ConsoleVerb::wait, "wait SECONDS", "let time pass", waitArguments},
    {"waitfor", ConsoleVerb::waitfor, "waitfor TEXT [SECONDS]", "wait until TEXT shows (10 seconds unless given)",
     waitforArguments},
    {"settle", ConsoleVerb::settle, "settle [SECONDS]",
     "wait until no request the app sent is still out and its own work is back (10 seconds unless given)",
     settleArguments},
    {"expect", ConsoleVerb::expect, "expect TEXT", "check that TEXT is part of some text on screen", expectArguments},
    {"pick", ConsoleVerb::pick, "pick [WxH] [N]",
     "hand the open photo picker N photos of W x H pixels (1 of 640x480 unless given)", pickArguments},
    {"wheel", ConsoleVerb::wheel, "wheel TEXT",
     "turn the open picker wheel to the row reading TEXT (a date wheel: the day or time it shows, yyyy-MM-dd, HH:mm)",
     wheelArguments},
    {"scroll", ConsoleVerb::scroll, "scroll down|up", "swipe the front-most list by one screen", scrollArguments},
    {"pull", ConsoleVerb::pull, "pull", "pull the front-most list down past its top (refresh)", nullptr},
    {"more", ConsoleVerb::more, "more", "pull the front-most list up past its end (load more)", nullptr},
    {"swipe", ConsoleVerb::swipe, "swipe TEXT", "swipe the row showing TEXT to show its actions, then tap one",
     swipeArguments},
    {"hold", ConsoleVerb::hold, "hold TEXT|#TAG [N]",
     "long-press what reads TEXT, or the view with that tag or test id; N: the Nth of them", holdArguments},
    {"open", ConsoleVerb::open, "open CLASSNAME", "push a screen that no menu opens; open alone lists them",
     openArguments},
    {"help", ConsoleVerb::help, "help", "list the commands", nullptr},
    {"quit", ConsoleVerb::quit, "quit", "end the run", nullptr},
};

// The number of single-byte insertions, deletions, substitutions and swaps of two
// neighbours (the commonest slip: "hepl") from `a` to `b`.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // Three rows of the table: i - 2, i - 1 and i.
  std::vector<std::size_t> before(b.size() + 1), above(b.size() + 1), row(b.size() + 1);
  // Row 0 of the table: turning an empty prefix of a into the first j bytes of b takes j
  // insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) above[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The three choices are deletion, insertion and substitution, with substitution free when
      // the bytes match.
      row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // A swap of neighbours is one edit taken from two rows back: for "hepl" and "help", at i = 4
      // and j = 4 this gives before[2] + 1 = 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
    }
    // The rows rotate so that above is always the row just finished; if a is empty the loop never
    // runs and the result is b.size().
    std::swap(before, above);
    std::swap(above, row);
  }
  return above[b.size()];
}

}  // namespace

std::optional<Size> parseSizeText(std::string_view text) {
  // Zero is excluded as well as negatives, so "0x480" gives no size.
  auto positive = [](std::string_view s) -> std::optional<double> {
    auto value = nonNegativeNumber(s);
    return value && *value > 0 ? value : std::nullopt;
  };
  // The split is at the first 'x', so "64x48x2" fails because "48x2" is not a whole number.
  auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = positive(text.substr(0, x));
  auto h = positive(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return Size{*w, *h};
}

std::string nearestCommand(std::string_view word) {
  const CommandRow* nearest = &kCommands[0];
  std::size_t fewest = editDistance(word, nearest->name);
  for (const auto& row : kCommands) {
    std::size_t edits = editDistance(word, row.name);
    // A strict comparison keeps the earlier row on a tie; row 0 is compared again in the loop but
    // cannot replace itself.
    if (edits < fewest) {
      fewest = edits;
      nearest = &row;
    }
  }
  return std::string(nearest->name);
}

std::string consoleCommandHelp() {
  std::size_t width = 0;
  for (const auto& row : kCommands) width = std::max(width, row.usage.size());
  std::string out;
  for (const auto& row : kCommands) {
    // Each summary starts two columns past the end of the longest usage, which lines up the help
    // text in one column.
    out += std::string(row.usage) + std::string(width + 2 - row.usage.size(), ' ') + std::string(row.summary) + "\n";
  }
  return out;
}

std::optional<ConsoleCommand> parseCommandLine(std::string_view line) {
  line = trimSpaces(line);
  // Only a '#' in the first position marks a comment; a #TAG can therefore appear only as an
  // argument.
  if (line.empty() || line.front() == '#') return std::nullopt;
  auto [word, rest] = firstWord(line);
  // True only when the rest is exactly a row's word: "tap outside" takes the outside row, while
  // "tap outside now" takes the plain tap row with "outside now" as its text.
  const bool withWord = std::any_of(std::begin(kCommands), std::end(kCommands), [&](const CommandRow& row) {
    return !row.word.empty() && row.name == word && row.word == rest;
  });
  for (const auto& row : kCommands) {
    // When no word row matches, only rows with an empty word qualify, so each line reaches at most
    // one row of a shared name.
    if (row.name != word || row.word != (withWord ? rest : std::string_view{})) continue;
    ConsoleCommand c;
    c.verb = row.verb;
    if (row.readArguments) {
      row.readArguments(rest, c);
    } else if (!rest.empty() && row.word.empty()) {
      throw CommandSyntaxError(std::string(word) + " takes no arguments");
    }
    return c;
  }
  // The word is never empty here because the line is trimmed and non-empty, so the nearest-name
  // suggestion always has something to compare.
  throw CommandSyntaxError("unknown command \"" + std::string(word) + "\"; the nearest is \"" + nearestCommand(word) +
                           "\" (help lists them all)");
}

}  // namespace platform
