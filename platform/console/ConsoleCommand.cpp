#include "console/ConsoleCommand.h"

#include <charconv>
#include <cmath>
#include <tuple>

#include "core/TrimSpaces.h"

namespace platform {

namespace {

// The first word of `s` and what follows it (trimmed).
std::pair<std::string_view, std::string_view> firstWord(std::string_view s) {
  auto end = s.find_first_of(kWhiteSpace);
  if (end == std::string_view::npos) return {s, {}};
  return {s.substr(0, end), trimSpaces(s.substr(end))};
}

struct Argument {
  std::string text;
  bool quoted = false;
};

bool isWhollyQuoted(std::string_view s) {
  return s.size() >= 2 && s.front() == '"' && s.back() == '"' && s.find('"', 1) == s.size() - 1;
}

// The rest of a line as one argument: quotes around all of it are taken off.
Argument restArgument(std::string_view s) {
  if (isWhollyQuoted(s)) return {std::string(s.substr(1, s.size() - 2)), true};
  return {std::string(s), false};
}

// A leading argument: a quoted string, or a word. Returns it and what follows.
std::pair<Argument, std::string_view> leadingArgument(std::string_view s) {
  if (!s.empty() && s.front() == '"') {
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
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The whole of `s` as a finite number that is not negative.
std::optional<double> nonNegativeNumber(std::string_view s) {
  auto value = number(s);
  return value && std::isfinite(*value) && *value >= 0 ? value : std::nullopt;
}

// A wait's SECONDS: a number from 0 to a day.
double waitSeconds(std::string_view s, const std::string& verb) {
  auto value = number(s);
  if (!value) throw CommandSyntaxError(verb + " needs SECONDS, a number of seconds");
  if (!std::isfinite(*value) || *value < 0 || *value > kMaxWaitSeconds) {
    throw CommandSyntaxError(verb + " waits from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
                             " seconds (a day), not " + std::string(s));
  }
  return *value;
}

std::string requireText(const Argument& a, const std::string& verb, const std::string& what) {
  if (a.text.empty() && !a.quoted) throw CommandSyntaxError(verb + " needs " + what);
  return a.text;
}

reader::Locator locatorOf(const Argument& a, reader::Locator::By plain) {
  if (a.quoted) return {plain, a.text, 0};
  return reader::Locator::parse(a.text, plain);
}

}  // namespace

std::optional<Size> parseSizeText(std::string_view text) {
  auto positive = [](std::string_view s) -> std::optional<double> {
    auto value = nonNegativeNumber(s);
    return value && *value > 0 ? value : std::nullopt;
  };
  auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = positive(text.substr(0, x));
  auto h = positive(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return Size{*w, *h};
}

std::optional<ConsoleCommand> parseCommandLine(std::string_view line) {
  line = trimSpaces(line);
  if (line.empty() || line.front() == '#') return std::nullopt;
  const auto split = firstWord(line);
  const std::string_view word = split.first;
  std::string_view rest = split.second;  // a plain variable: lambdas below capture it
  std::string verb(word);
  ConsoleCommand c;
  auto noArguments = [&](ConsoleVerb v) {
    if (!rest.empty()) throw CommandSyntaxError(verb + " takes no arguments");
    c.verb = v;
    return c;
  };

  if (verb == "show") return noArguments(ConsoleVerb::show);
  if (verb == "back") return noArguments(ConsoleVerb::back);
  if (verb == "pull") return noArguments(ConsoleVerb::pull);
  if (verb == "more") return noArguments(ConsoleVerb::more);
  if (verb == "help") return noArguments(ConsoleVerb::help);
  if (verb == "quit") return noArguments(ConsoleVerb::quit);
  if (verb == "scroll") {
    c.verb = ConsoleVerb::scroll;
    if (rest != "down" && rest != "up") throw CommandSyntaxError("scroll needs down or up");
    c.direction = rest == "down" ? reader::ListDirection::down : reader::ListDirection::up;
    return c;
  }
  if (verb == "tap" || verb == "hold") {
    c.verb = verb == "tap" ? ConsoleVerb::tap : ConsoleVerb::hold;
    Argument a = restArgument(rest);
    requireText(a, verb, "TEXT or #TAG");
    c.target = locatorOf(a, reader::Locator::By::text);
    return c;
  }
  if (verb == "type") {
    c.verb = ConsoleVerb::type;
    auto [target, text] = leadingArgument(rest);
    requireText(target, verb, "TARGET (a placeholder or #TAG) and TEXT");
    c.target = locatorOf(target, reader::Locator::By::placeholder);
    c.text = restArgument(text).text;
    return c;
  }
  if (verb == "swipe") {
    c.verb = ConsoleVerb::swipe;
    c.text = requireText(restArgument(rest), verb, "TEXT");
    return c;
  }
  if (verb == "alert" || verb == "tab" || verb == "expect") {
    c.verb = verb == "alert" ? ConsoleVerb::alert : verb == "tab" ? ConsoleVerb::tab : ConsoleVerb::expect;
    c.text = requireText(restArgument(rest), verb, verb == "alert" ? "BUTTON" : verb == "tab" ? "TITLE" : "TEXT");
    return c;
  }
  if (verb == "pick") {
    c.verb = ConsoleVerb::pick;
    auto [first, afterFirst] = firstWord(rest);
    if (first.find('x') != std::string_view::npos) {
      auto size = parseSizeText(first);
      if (!size) throw CommandSyntaxError("pick wants WxH in pixels, such as 640x480");
      c.photoSize = *size;
      std::tie(first, afterFirst) = firstWord(afterFirst);
    }
    if (!first.empty()) {
      auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), c.photoCount);
      if (error != std::errc() || end != first.data() + first.size() || c.photoCount < 1 || !afterFirst.empty()) {
        throw CommandSyntaxError("pick takes [WxH] [N]: a size such as 640x480, then a number of photos");
      }
    }
    return c;
  }
  if (verb == "wheel") {
    c.verb = ConsoleVerb::wheel;
    c.text = requireText(restArgument(rest), verb, "TEXT, the row to turn to");
    return c;
  }
  if (verb == "wait") {
    c.verb = ConsoleVerb::wait;
    c.seconds = waitSeconds(rest, verb);
    return c;
  }
  if (verb == "waitfor") {
    c.verb = ConsoleVerb::waitfor;
    c.seconds = kDefaultWaitforSeconds;
    if (!rest.empty() && rest.front() == '"') {
      auto [text, after] = leadingArgument(rest);
      c.text = text.text;
      if (!after.empty()) c.seconds = waitSeconds(after, verb);
      return c;
    }
    auto lastSpace = rest.find_last_of(kWhiteSpace);
    if (lastSpace != std::string_view::npos && number(rest.substr(lastSpace + 1))) {
      c.seconds = waitSeconds(rest.substr(lastSpace + 1), verb);
      rest = trimSpaces(rest.substr(0, lastSpace));
    }
    c.text = requireText({std::string(rest), false}, verb, "TEXT");
    return c;
  }
  throw CommandSyntaxError("unknown command \"" + verb + "\"");
}

std::string consoleHelp() {
  return "show                    print the screen\n"
         "tap TEXT | tap #TAG     tap what reads TEXT, or the view with that tag or test id\n"
         "type TARGET TEXT        type into the field or text view whose placeholder is TARGET (or #TAG)\n"
         "back                    tap the left bar item\n"
         "alert BUTTON            press a button of the open alert or action sheet\n"
         "tab TITLE               tap a tab\n"
         "wait SECONDS            let time pass\n"
         "waitfor TEXT [SECONDS]  wait until TEXT shows (10 seconds unless given)\n"
         "expect TEXT             check that TEXT is on screen\n"
         "pick [WxH]              hand the open photo picker a photo (640x480 unless given)\n"
         "scroll down|up          swipe the front-most list by one screen\n"
         "pull                    pull the front-most list down past its top (refresh)\n"
         "more                    pull the front-most list up past its end (load more)\n"
         "swipe TEXT              swipe the row showing TEXT to show its actions, then tap one\n"
         "hold TEXT | hold #TAG   long-press what reads TEXT, or the view with that tag or test id\n"
         "help                    print this list\n"
         "quit                    end the run\n";
}

}  // namespace platform
