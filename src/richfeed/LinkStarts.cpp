#include "richfeed/LinkStarts.h"

#include <unicode/uniset.h>

#include <algorithm>
#include <cstddef>

namespace {

// The web pattern's host and top-level-domain classes as its case-insensitive match
// reads them: ASCII letters close over U+017F (long s) and U+212A (Kelvin sign).
icu::UnicodeSet caseClosed(const char16_t* pattern) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeSet set(icu::UnicodeString(pattern), status);
  set.closeOver(USET_CASE_INSENSITIVE);
  set.removeAllStrings();
  set.freeze();
  return set;
}

const icu::UnicodeSet& webHostUnits() {
  static const icu::UnicodeSet set = caseClosed(u"[a-zA-Z0-9.\\-]");
  return set;
}

const icu::UnicodeSet& webLetters() {
  static const icu::UnicodeSet set = caseClosed(u"[a-zA-Z]");
  return set;
}

bool isAsciiLetter(char16_t u) { return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'); }
bool isAsciiDigit(char16_t u) { return u >= u'0' && u <= u'9'; }

bool isEmailNameUnit(char16_t u) {
  return isAsciiLetter(u) || isAsciiDigit(u) || u == u'.' || u == u'_' || u == u'%' || u == u'+' || u == u'-';
}
bool isAsciiHostUnit(char16_t u) { return isAsciiLetter(u) || isAsciiDigit(u) || u == u'.' || u == u'-'; }

// Whether a host can start at a position of a text: at least one host unit, then a "."
// and two letters within the same run of host units. Every position of a run shares
// the run's last such ending, so asked in rising order it reads each run once.
template <class IsHost, class IsLetter>
class HostStarts {
 public:
  HostStarts(std::u16string_view text, IsHost isHost, IsLetter isLetter)
      : text_(text), isHost_(isHost), isLetter_(isLetter) {}

  bool at(std::size_t start) {
    if (start >= text_.size() || !isHost_(text_[start])) return false;
    if (start < runStart_ || start >= runEnd_) readRun(start);
    return lastEnding_ != kNone && lastEnding_ > start;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void readRun(std::size_t start) {
    lastEnding_ = kNone;
    runStart_ = start;
    std::size_t i = start;
    for (; i < text_.size() && isHost_(text_[i]); ++i) {
      if (text_[i] == u'.' && i + 2 < text_.size() && isLetter_(text_[i + 1]) && isLetter_(text_[i + 2])) {
        lastEnding_ = i;
      }
    }
    runEnd_ = i;
  }

  std::u16string_view text_;
  IsHost isHost_;
  IsLetter isLetter_;
  std::size_t runStart_ = 0;  // the part of a run read last
  std::size_t runEnd_ = 0;
  std::size_t lastEnding_ = kNone;
};

// Whether `text` holds `word` (ASCII, its letters in lower case) at `at`, its letters
// in any case.
bool holdsWord(std::u16string_view text, std::size_t at, std::u16string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char16_t u = isAsciiLetter(word[i]) ? static_cast<char16_t>(text[at + i] | 0x20) : text[at + i];
    if (u != word[i]) return false;
  }
  return true;
}

// Where the host of an address starting at `p` begins, or text.size() when no address
// can start there: after "http://", "https://" or "ftp://", or after "www" and any one
// character (a surrogate pair is one).
std::size_t hostStart(std::u16string_view text, std::size_t p) {
  const std::size_t none = text.size();
  if (holdsWord(text, p, u"www")) {
    if (p + 3 >= text.size()) return none;
    const char16_t u = text[p + 3];
    const bool pair = u >= 0xD800 && u <= 0xDBFF && p + 4 < text.size() && text[p + 4] >= 0xDC00 && text[p + 4] <= 0xDFFF;
    return p + (pair ? 5 : 4);
  }
  std::size_t after = none;
  if (holdsWord(text, p, u"http")) {
    after = p + 4;
    // [s]{0,1}, which the case-insensitive match also reads as a long s.
    if (after < text.size() && (text[after] == u's' || text[after] == u'S' || text[after] == 0x017F) &&
        holdsWord(text, after + 1, u"://")) {
      return after + 4;
    }
  } else if (holdsWord(text, p, u"ftp")) {
    after = p + 3;
  }
  return after != none && holdsWord(text, after, u"://") ? after + 3 : none;
}

}  // namespace

std::vector<bool> webAddressStarts(std::u16string_view text) {
  const std::size_t n = text.size();
  const auto isHost = [](char16_t u) { return u < 0x80 ? isAsciiHostUnit(u) : webHostUnits().contains(u); };
  const auto isLetter = [](char16_t u) { return u < 0x80 ? isAsciiLetter(u) : webLetters().contains(u); };
  HostStarts hosts(text, isHost, isLetter);
  std::vector<bool> starts(n, false);
  for (std::size_t p = 0; p < n; ++p) {
    const char16_t u = text[p] | 0x20;
    if (u == u'h' || u == u'f' || u == u'w') starts[p] = hosts.at(hostStart(text, p));
  }
  return starts;
}

std::vector<bool> emailStarts(std::u16string_view text) {
  const std::size_t n = text.size();
  HostStarts hosts(text, isAsciiHostUnit, isAsciiLetter);
  std::vector<bool> starts(n, false);
  // Every position of a run of name units shares the run's verdict, since the run
  // must reach its "@" whole.
  for (std::size_t p = 0; p < n;) {
    if (!isEmailNameUnit(text[p])) {
      ++p;
      continue;
    }
    std::size_t end = p;
    while (end < n && isEmailNameUnit(text[end])) ++end;
    if (end < n && text[end] == u'@' && hosts.at(end + 1)) {
      std::fill(starts.begin() + static_cast<std::ptrdiff_t>(p), starts.begin() + static_cast<std::ptrdiff_t>(end), true);
    }
    p = end;
  }
  return starts;
}
