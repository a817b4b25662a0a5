/*
 * Matches the emoticon-code and mobile-number patterns by scanning UTF-16 text directly instead of
 * running a regex. digitAt recognises one decimal digit: an ASCII fast path, then ICU's character
 * type, with a valid surrogate pair counting as one digit. emoticonEnd and numberEnd each test for
 * a match at a single start. emoticonMatches and phoneMatches walk the whole text, resuming after
 * each match and moving on one unit after a miss, with every range in code units.
 */
#include "richfeed/HandPatterns.h"

#include <unicode/uchar.h>

namespace {

// The units a decimal digit takes at `at` (2 for one outside the BMP); 0 for none.
std::size_t digitAt(std::u16string_view text, std::size_t at) {
  const char16_t u = text[at];
  if (u >= u'0' && u <= u'9') return 1;
  // Below 0x80 only the ASCII digits are decimal, so the ICU lookup is skipped.
  if (u < 0x80) return 0;
  char32_t cp = u;
  std::size_t units = 1;
  // Only a high surrogate followed by a low one is combined; any other surrogate is looked up as
  // the single unit it is.
  if (u >= 0xD800 && u <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
    cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
    units = 2;
  }
  return u_charType(static_cast<UChar32>(cp)) == U_DECIMAL_DIGIT_NUMBER ? units : 0;
}

// Where an emoticon code starting at `p` ends, with its digits' range; 0 when none does.
std::size_t emoticonEnd(std::u16string_view text, std::size_t p, platform::TextRange& digits) {
  const std::size_t n = text.size();
  // ORing with 0x20 maps only "E" and "M" onto "e" and "m", so this one test covers both cases of
  // each letter.
  if (p + 4 > n || text[p] != u'[' || (text[p + 1] | 0x20) != u'e' || (text[p + 2] | 0x20) != u'm' ||
      text[p + 3] != u':') {
    return 0;
  }
  std::size_t at = p + 4;
  while (at < n) {
    const std::size_t units = digitAt(text, at);
    if (units == 0) break;
    at += units;
  }
  // At least one digit is needed, then ":]"; for "[em:02:]" at p = 0 the digits are {4, 2} and the
  // code ends at 8.
  if (at == p + 4 || at + 2 > n || text[at] != u':' || text[at + 1] != u']') return 0;
  digits = {p + 4, at - (p + 4)};
  return at + 2;
}

// Where a phone number (no "(86)") starting at `q` ends; 0 when none does.
std::size_t numberEnd(std::u16string_view text, std::size_t q) {
  const std::size_t n = text.size();
  if (q + 3 > n || text[q] != u'1') return 0;
  const char16_t second = text[q + 1];
  const char16_t third = text[q + 2];
  // The third unit must be an ASCII digit; 13 takes any, 15 any but 4, and 18 any but 3 and 4.
  if (third < u'0' || third > u'9') return 0;
  const bool prefix = second == u'3' || (second == u'5' && third != u'4') ||
                      (second == u'8' && third != u'3' && third != u'4');
  if (!prefix) return 0;
  std::size_t at = q + 3;
  // Exactly eight digits must follow, and running out of text first fails; a ninth digit after
  // them is left unread, since there is no boundary check.
  for (int digit = 0; digit < 8; ++digit) {
    if (at >= n) return 0;
    const std::size_t units = digitAt(text, at);
    if (units == 0) return 0;
    at += units;
  }
  return at;
}

}  // namespace

std::vector<PatternMatch> emoticonMatches(std::u16string_view text) {
  std::vector<PatternMatch> out;
  // After a failed start, ++p moves past this "[" so that find does not return it again.
  for (std::size_t p = text.find(u'['); p != std::u16string_view::npos; p = text.find(u'[', p)) {
    platform::TextRange digits;
    const std::size_t end = emoticonEnd(text, p, digits);
    if (end == 0) {
      ++p;
      continue;
    }
    out.push_back({{p, end - p}, digits});
    p = end;
  }
  return out;
}

std::vector<PatternMatch> phoneMatches(std::u16string_view text) {
  std::vector<PatternMatch> out;
  const std::size_t n = text.size();
  for (std::size_t p = 0; p < n;) {
    const char16_t u = text[p];
    // If the number after a "(86)" fails, the scan moves on by one unit, so a bare number starting
    // inside it can still match.
    if (u == u'(' && p + 4 <= n && text.substr(p, 4) == u"(86)") {
      if (const std::size_t end = numberEnd(text, p + 4)) {
        out.push_back({{p, end - p}, {p, 4}});
        p = end;
        continue;
      }
    } else if (u == u'1') {
      if (const std::size_t end = numberEnd(text, p)) {
        // A bare number has no "(86)", so its group stays empty.
        out.push_back({{p, end - p}, {}});
        p = end;
        continue;
      }
    }
    ++p;
  }
  return out;
}
