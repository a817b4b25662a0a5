#pragma once
// The feed's text patterns, run over UTF-16 text, so that every range is in UTF-16 code
// units. The emoticon and mobile patterns, which every text is scanned for, are matched
// by hand (HandPatterns.h); the others by ICU's regular-expression engine, each pattern
// compiled once for the process, each thread keeping its own matcher of it, so the layout
// may run on a background queue. A text lacking what every match of a pattern must hold
// (a "[", an ASCII "1", "://" or a "w") skips the scan for that pattern: same matches,
// less work.
// The web-address and e-mail patterns try the engine only where a match can start (see
// LinkStarts.h), so their scan stays linear in the text's length.
//
// - emoticon: "\[em:(\d+):\]", case-insensitive ("[em:02:]"; the digits name the picture);
// - mobile: "(\(86\))?(13[0-9]|15[0-35-9]|18[0125-9])\d{8}", case-insensitive, dot
//   matches line ends (a number inside a word matches too: there are no boundaries);
// - web: an "http://", "https://" or "ftp://" address, or one starting "www" and any
//   character, each with an optional port and path; the same options;
// - email: "name@host.tld" of ASCII letters, digits and ".%+-_";
// - atName: "@" and a run of letters, digits, "_" and "-" ("@园园老师");
// - topic: "#", a run without "#" or spaces, and "#" ("#亲子阅读#").

#include <string>
#include <string_view>
#include <vector>

#include "richfeed/LinkEntry.h"
#include "views/TextUnits.h"

enum class FeedPattern { emoticon, mobile, web, email, atName, topic };

// One match: its range and the range of its first capture group (empty when the
// group took part in no match, or the pattern has none).
struct PatternMatch {
  platform::TextRange range;
  platform::TextRange group;
};

class ILRegularExpressionManager {
 public:
  // Every match of the pattern in `text`, in order; none when the pattern could not be
  // compiled.
  static std::vector<PatternMatch> matchesOf(FeedPattern pattern, std::u16string_view text);
  // The ranges of every match, in order.
  static std::vector<platform::TextRange> itemIndexesWithPattern(FeedPattern pattern, std::u16string_view text);
  // A link entry {range of the match: matched text} per phone number, in order.
  static std::vector<LinkEntry> matchMobileLink(std::u16string_view text);
  // The same per web address.
  static std::vector<LinkEntry> matchWebLink(std::u16string_view text);
};
