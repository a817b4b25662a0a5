#include "richfeed/ILRegularExpressionManager.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "richfeed/HandPatterns.h"
#include "richfeed/LinkStarts.h"
#include "core/NeverDestroyed.h"
#include "core/Utf16.h"

namespace {

constexpr std::size_t kPatternCount = 6;

struct PatternSource {
  const char16_t* text;
  std::uint32_t flags;
};

constexpr std::array<PatternSource, kPatternCount> kSources = {{
    {nullptr, 0},  // emoticon, matched by hand
    {nullptr, 0},  // mobile, matched by hand
    {u"((http[s]{0,1}|ftp)://[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)|"
     u"(www.[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)",
     UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL},
    {u"[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,4}", 0},
    {u"@[\\p{L}\\p{N}_\\-]+", 0},
    {u"#[^#\\s]+#", 0},
}};

// The compiled patterns, made once and never destroyed: background layout jobs, and
// every thread's matchers (which point into them), may outlive any static's end.
using CompiledPatterns = std::array<std::unique_ptr<icu::RegexPattern>, kPatternCount>;

const CompiledPatterns& compiledPatterns() {
  static platform::NeverDestroyed<CompiledPatterns> patterns{[] {
    CompiledPatterns out;
    for (std::size_t i = 0; i < kPatternCount; ++i) {
      if (kSources[i].text == nullptr) continue;
      UErrorCode status = U_ZERO_ERROR;
      UParseError where{};
      std::unique_ptr<icu::RegexPattern> pattern(
          icu::RegexPattern::compile(icu::UnicodeString(kSources[i].text), kSources[i].flags, where, status));
      if (U_SUCCESS(status)) out[i] = std::move(pattern);
    }
    return out;
  }()};
  return patterns.get();
}

// This thread's matcher of the pattern; none when it could not be compiled.
icu::RegexMatcher* matcherOf(FeedPattern which) {
  thread_local std::array<std::unique_ptr<icu::RegexMatcher>, kPatternCount> matchers;
  const auto i = static_cast<std::size_t>(which);
  if (!matchers[i]) {
    const auto& pattern = compiledPatterns()[i];
    if (!pattern) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    matchers[i].reset(pattern->matcher(status));
    if (U_FAILURE(status)) matchers[i].reset();
  }
  return matchers[i].get();
}

// The pre-checks below read four units a step as one 64-bit word: a lane (one unit) of
// a word is zero exactly when ((word - kLow) & ~word & kHigh) is not, whichever lane it is.
constexpr std::uint64_t kLow = 0x0001000100010001ULL;
constexpr std::uint64_t kHigh = 0x8000800080008000ULL;

bool hasZeroLane(std::uint64_t word) { return ((word - kLow) & ~word & kHigh) != 0; }
std::uint64_t lanesOf(char16_t u) { return kLow * u; }
std::uint64_t fourUnitsAt(const char16_t* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

bool holdsUnit(std::u16string_view text, char16_t u) {
  const std::uint64_t wanted = lanesOf(u);
  std::size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    if (hasZeroLane(fourUnitsAt(text.data() + i) ^ wanted)) return true;
  }
  for (; i < text.size(); ++i) {
    if (text[i] == u) return true;
  }
  return false;
}

// Whether `text` holds a "w" in either case (no other unit ORed with 0x20 gives one),
// or "://" starting in units [from, to).
bool holdsWebMarkFrom(std::u16string_view text, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    const char16_t u = text[i];
    if ((u | 0x20) == u'w') return true;
    if (u == u':' && i + 2 < text.size() && text[i + 1] == u'/' && text[i + 2] == u'/') return true;
  }
  return false;
}

bool holdsWebMark(std::u16string_view text) {
  const std::uint64_t lowered = lanesOf(0x20), w = lanesOf(u'w'), colon = lanesOf(u':');
  std::size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    const std::uint64_t word = fourUnitsAt(text.data() + i);
    if (hasZeroLane((word | lowered) ^ w)) return true;
    if (hasZeroLane(word ^ colon) && holdsWebMarkFrom(text, i, i + 4)) return true;
  }
  return holdsWebMarkFrom(text, i, text.size());
}

// Whether `text` holds what every match of the pattern must hold, so that a text that
// cannot match skips the engine: "[" for an emoticon code, an ASCII "1" for a phone
// number, "://" or a "w" (no other character folds to it) for a web address, "@" for an
// e-mail address or a user's name, "#" for a topic.
bool couldMatch(FeedPattern pattern, std::u16string_view text) {
  switch (pattern) {
    case FeedPattern::emoticon:
      return holdsUnit(text, u'[');
    case FeedPattern::mobile:
      return holdsUnit(text, u'1');
    case FeedPattern::web:
      return holdsWebMark(text);
    case FeedPattern::email:
    case FeedPattern::atName:
      return holdsUnit(text, u'@');
    case FeedPattern::topic:
      return holdsUnit(text, u'#');
  }
  return true;
}

// Where a match can start, for the patterns whose scan from every position would cost
// quadratic time on some texts; none for the others.
std::optional<std::vector<bool>> startsOf(FeedPattern pattern, std::u16string_view text) {
  switch (pattern) {
    case FeedPattern::web:
      return webAddressStarts(text);
    case FeedPattern::email:
      return emailStarts(text);
    default:
      return std::nullopt;
  }
}

// The text of a range of `text` in UTF-8.
std::string textOf(std::u16string_view text, platform::TextRange range) {
  return platform::toUtf8(text.substr(range.location, range.length));
}

std::vector<LinkEntry> linksOf(FeedPattern pattern, std::u16string_view text) {
  std::vector<LinkEntry> out;
  for (const auto& m : ILRegularExpressionManager::matchesOf(pattern, text)) {
    out.push_back({m.range, textOf(text, m.range)});
  }
  return out;
}

}  // namespace

std::vector<PatternMatch> ILRegularExpressionManager::matchesOf(FeedPattern pattern, std::u16string_view text) {
  std::vector<PatternMatch> out;
  if (!couldMatch(pattern, text)) return out;
  if (pattern == FeedPattern::emoticon) return emoticonMatches(text);
  if (pattern == FeedPattern::mobile) return phoneMatches(text);
  icu::RegexMatcher* matcher = matcherOf(pattern);
  if (matcher == nullptr) return out;
  UErrorCode status = U_ZERO_ERROR;
  UText input = UTEXT_INITIALIZER;
  utext_openUChars(&input, text.data(), static_cast<int64_t>(text.size()), &status);
  matcher->reset(&input);
  auto take = [&] {
    PatternMatch m;
    const auto start = static_cast<std::size_t>(matcher->start64(status));
    const auto end = static_cast<std::size_t>(matcher->end64(status));
    m.range = {start, end - start};
    const int64_t groupStart = matcher->groupCount() >= 1 ? matcher->start64(1, status) : -1;
    if (U_SUCCESS(status) && groupStart >= 0) {
      const auto groupEnd = static_cast<std::size_t>(matcher->end64(1, status));
      m.group = {static_cast<std::size_t>(groupStart), groupEnd - static_cast<std::size_t>(groupStart)};
    }
    if (U_FAILURE(status)) return false;
    out.push_back(m);
    return true;
  };
  const auto starts = startsOf(pattern, text);
  if (starts) {
    // The engine tried only where a match can start, in order, each search going on
    // after the last match as find() does; neither pattern matches empty text.
    for (std::size_t at = 0; at < text.size() && U_SUCCESS(status);) {
      if ((*starts)[at] && matcher->lookingAt(static_cast<int64_t>(at), status) && take()) {
        at = std::max(out.back().range.end(), at + 1);
      } else {
        ++at;
      }
    }
  } else {
    while (U_SUCCESS(status) && matcher->find(status) && take()) {
    }
  }
  // The matcher still points at the text, which it reads again only after the next
  // reset gives it another.
  utext_close(&input);
  return out;
}

std::vector<platform::TextRange> ILRegularExpressionManager::itemIndexesWithPattern(FeedPattern pattern,
                                                                                    std::u16string_view text) {
  std::vector<platform::TextRange> out;
  for (const auto& m : matchesOf(pattern, text)) out.push_back(m.range);
  return out;
}

std::vector<LinkEntry> ILRegularExpressionManager::matchMobileLink(std::u16string_view text) {
  return linksOf(FeedPattern::mobile, text);
}

std::vector<LinkEntry> ILRegularExpressionManager::matchWebLink(std::u16string_view text) {
  return linksOf(FeedPattern::web, text);
}
