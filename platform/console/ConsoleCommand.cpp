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

// The whole of `s` as a finite number that is not negative.
std::optional<double> nonNegativeNumber(std::string_view s) {
  double value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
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
  if (verb == "quit") return noArguments(ConsoleVerb::quit);
  if (verb == "tap") {
    c.verb = ConsoleVerb::tap;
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
    auto seconds = nonNegativeNumber(rest);
    if (!seconds) throw CommandSyntaxError("wait needs SECONDS, a number of seconds");
    c.seconds = *seconds;
    return c;
  }
  if (verb == "waitfor") {
    c.verb = ConsoleVerb::waitfor;
    c.seconds = kDefaultWaitforSeconds;
    if (!rest.empty() && rest.front() == '"') {
      auto [text, after] = leadingArgument(rest);
      c.text = text.text;
      if (!after.empty()) {
        auto seconds = nonNegativeNumber(after);
        if (!seconds) throw CommandSyntaxError("waitfor wants SECONDS after the quoted TEXT");
        c.seconds = *seconds;
      }
      return c;
    }
    auto lastSpace = rest.find_last_of(kWhiteSpace);
    if (lastSpace != std::string_view::npos) {
      if (auto seconds = nonNegativeNumber(rest.substr(lastSpace + 1))) {
        c.seconds = *seconds;
        rest = trimSpaces(rest.substr(0, lastSpace));
      }
    }
    c.text = requireText({std::string(rest), false}, verb, "TEXT");
    return c;
  }
  throw CommandSyntaxError("unknown command \"" + verb + "\"");
}

}  // namespace platform
