#include "content/LinkStarts.h"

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
// and two letters within the same run of host units. Asked in rising order, it reads
// each run once: every position of a run shares the run's last such ending.
template <class IsHost, class IsLetter>
class HostStarts {
 public:
  HostStarts(std::u16string_view text, IsHost isHost, IsLetter isLetter)
      : text_(text), isHost_(isHost), isLetter_(isLetter) {}

  bool at(std::size_t start) {
    if (start >= text_.size() || !isHost_(text_[start])) return false;
    if (start >= runEnd_) readRun(start);
    return lastEnding_ != kNone && lastEnding_ > start;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void readRun(std::size_t start) {
    lastEnding_ = kNone;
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
  std::size_t runEnd_ = 0;  // the end of the run read last
  std::size_t lastEnding_ = kNone;
};

bool isW(char16_t u) { return u == u'w' || u == u'W'; }

}  // namespace

std::vector<bool> webAddressStarts(std::u16string_view text) {
  const std::size_t n = text.size();
  const auto isHost = [](char16_t u) {
    return u < 0x80 ? isAsciiHostUnit(u) : webHostUnits().contains(u);
  };
  const auto isLetter = [](char16_t u) { return u < 0x80 ? isAsciiLetter(u) : webLetters().contains(u); };
  HostStarts hosts(text, isHost, isLetter);
  std::vector<bool> starts(n, false);
  for (std::size_t p = 0; p < n; ++p) {
    const char16_t u = text[p];
    if (u == u'h' || u == u'H' || u == u'f' || u == u'F') {
      starts[p] = true;
    } else if (isW(u) && p + 3 < n && isW(text[p + 1]) && isW(text[p + 2])) {
      // "www", then any one character: a surrogate pair is one.
      const bool pair = p + 4 < n && text[p + 3] >= 0xD800 && text[p + 3] <= 0xDBFF && text[p + 4] >= 0xDC00 &&
                        text[p + 4] <= 0xDFFF;
      starts[p] = hosts.at(p + (pair ? 5 : 4));
    }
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
