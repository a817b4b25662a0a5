#include "content/LinkStarts.h"

#include <unicode/uniset.h>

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
bool isEmailHostUnit(char16_t u) { return isAsciiLetter(u) || isAsciiDigit(u) || u == u'.' || u == u'-'; }

// For every position of a text, where the run of host units from there ends, and the
// first place at or after it where a host can end: a "." and two letters.
struct HostRuns {
  std::vector<std::size_t> runEnd;    // the position after the run (itself when not a host unit)
  std::vector<std::size_t> nextEnding;  // text.size() when there is none
  // Whether a host can start at `at`: at least one host unit, then a "." and two letters
  // within the same run.
  bool hostAt(std::size_t at) const {
    return at < runEnd.size() && runEnd[at] > at && at + 1 < nextEnding.size() && nextEnding[at + 1] < runEnd[at];
  }
};

template <class IsHost, class IsLetter>
HostRuns hostRuns(std::u16string_view text, IsHost isHost, IsLetter isLetter) {
  const std::size_t n = text.size();
  HostRuns runs;
  runs.runEnd.assign(n + 1, n);
  runs.nextEnding.assign(n + 1, n);
  for (std::size_t i = n; i-- > 0;) {
    runs.runEnd[i] = isHost(text[i]) ? runs.runEnd[i + 1] : i;
    const bool ending = text[i] == u'.' && i + 2 < n && isLetter(text[i + 1]) && isLetter(text[i + 2]);
    runs.nextEnding[i] = ending ? i : runs.nextEnding[i + 1];
  }
  return runs;
}

bool isW(char16_t u) { return u == u'w' || u == u'W'; }

}  // namespace

std::vector<bool> webAddressStarts(std::u16string_view text) {
  const std::size_t n = text.size();
  const HostRuns runs = hostRuns(
      text, [](char16_t u) { return webHostUnits().contains(u); }, [](char16_t u) { return webLetters().contains(u); });
  std::vector<bool> starts(n, false);
  for (std::size_t p = 0; p < n; ++p) {
    const char16_t u = text[p];
    if (u == u'h' || u == u'H' || u == u'f' || u == u'F') {
      starts[p] = true;
    } else if (isW(u) && p + 3 < n && isW(text[p + 1]) && isW(text[p + 2])) {
      // "www", then any one character: a surrogate pair is one.
      const bool pair = p + 4 < n && text[p + 3] >= 0xD800 && text[p + 3] <= 0xDBFF && text[p + 4] >= 0xDC00 &&
                        text[p + 4] <= 0xDFFF;
      starts[p] = runs.hostAt(p + (pair ? 5 : 4));
    }
  }
  return starts;
}

std::vector<bool> emailStarts(std::u16string_view text) {
  const std::size_t n = text.size();
  const HostRuns hosts = hostRuns(text, isEmailHostUnit, isAsciiLetter);
  std::vector<bool> starts(n, false);
  // Walking back, the verdict of the name run each position is in: every position of a
  // run shares it, since the run must reach its "@" whole.
  bool runMatches = false;
  for (std::size_t p = n; p-- > 0;) {
    if (!isEmailNameUnit(text[p])) {
      runMatches = text[p] == u'@' && hosts.hostAt(p + 1);
      continue;
    }
    starts[p] = runMatches;
  }
  return starts;
}
