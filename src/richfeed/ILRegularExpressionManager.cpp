#include "richfeed/ILRegularExpressionManager.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <array>
#include <memory>

#include "core/Utf16.h"

namespace {

constexpr std::size_t kPatternCount = 6;

struct PatternSource {
  const char16_t* text;
  std::uint32_t flags;
};

constexpr std::array<PatternSource, kPatternCount> kSources = {{
    {u"\\[em:(\\d+):\\]", UREGEX_CASE_INSENSITIVE},
    {u"(\\(86\\))?(13[0-9]|15[0-35-9]|18[0125-9])\\d{8}", UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL},
    {u"((http[s]{0,1}|ftp)://[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)|"
     u"(www.[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)",
     UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL},
    {u"[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,4}", 0},
    {u"@[\\p{L}\\p{N}_\\-]+", 0},
    {u"#[^#\\s]+#", 0},
}};

// The compiled patterns, made once; a pattern that fails to compile is none.
const std::array<std::unique_ptr<icu::RegexPattern>, kPatternCount>& compiledPatterns() {
  static const auto patterns = [] {
    std::array<std::unique_ptr<icu::RegexPattern>, kPatternCount> out;
    for (std::size_t i = 0; i < kPatternCount; ++i) {
      UErrorCode status = U_ZERO_ERROR;
      UParseError where{};
      std::unique_ptr<icu::RegexPattern> pattern(
          icu::RegexPattern::compile(icu::UnicodeString(kSources[i].text), kSources[i].flags, where, status));
      if (U_SUCCESS(status)) out[i] = std::move(pattern);
    }
    return out;
  }();
  return patterns;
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

// Whether `text` holds what every match of the pattern must hold, so that a text that
// cannot match skips the engine: "[" for an emoticon code, an ASCII "1" for a phone
// number, "://" or a "w" (no other character folds to it) for a web address, "@" for an
// e-mail address or a user's name, "#" for a topic.
bool couldMatch(FeedPattern pattern, std::u16string_view text) {
  switch (pattern) {
    case FeedPattern::emoticon:
      return text.find(u'[') != std::u16string_view::npos;
    case FeedPattern::mobile:
      return text.find(u'1') != std::u16string_view::npos;
    case FeedPattern::web:
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u == u'w' || u == u'W') return true;
        if (u == u':' && i + 2 < text.size() && text[i + 1] == u'/' && text[i + 2] == u'/') return true;
      }
      return false;
    case FeedPattern::email:
    case FeedPattern::atName:
      return text.find(u'@') != std::u16string_view::npos;
    case FeedPattern::topic:
      return text.find(u'#') != std::u16string_view::npos;
  }
  return true;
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
  icu::RegexMatcher* matcher = matcherOf(pattern);
  if (matcher == nullptr) return out;
  UErrorCode status = U_ZERO_ERROR;
  UText input = UTEXT_INITIALIZER;
  utext_openUChars(&input, text.data(), static_cast<int64_t>(text.size()), &status);
  matcher->reset(&input);
  while (U_SUCCESS(status) && matcher->find(status)) {
    PatternMatch m;
    const auto start = static_cast<std::size_t>(matcher->start64(status));
    const auto end = static_cast<std::size_t>(matcher->end64(status));
    m.range = {start, end - start};
    const int64_t groupStart = matcher->groupCount() >= 1 ? matcher->start64(1, status) : -1;
    if (U_SUCCESS(status) && groupStart >= 0) {
      const auto groupEnd = static_cast<std::size_t>(matcher->end64(1, status));
      m.group = {static_cast<std::size_t>(groupStart), groupEnd - static_cast<std::size_t>(groupStart)};
    }
    if (U_FAILURE(status)) break;
    out.push_back(m);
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
