// Arbitrary bytes through the text parsers that read what comes from outside. The first
// byte picks the road (its value modulo 4), the rest is the text:
//   0  console script lines
//   1  the payment service's XML reply
//   2  UTF-8 decoding and encoding
//   3  display names sorted into contact-list sections, one name a line
// Besides not crashing, each road checks what must hold for any input, and aborts on a
// violation so that libFuzzer keeps the input.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/payment/XMLHelper.h"
#include "console/ConsoleCommand.h"
#include "core/Utf8.h"
#include "ui/ChineseString.h"

namespace {

// Prints which property broke to stderr before aborting, so the crash report names the property
// the kept input violated.
void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Splits on '\n' only, so a '\r' stays at the end of its line. An empty text gives one empty line,
// and a text ending in '\n' gives a final empty line: "a\nb\n" gives "a", "b", "". When find
// returns npos, end - start wraps around, but substr clamps the count to the rest of the text.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// Collects the code points forEachCodePoint reports, in the order it reports them.
std::u32string decode(std::string_view text) {
  std::u32string codes;
  platform::forEachCodePoint(text, [&codes](char32_t code) { codes += code; });
  return codes;
}

// Appends the UTF-8 bytes of each code point through appendUtf8.
std::string encode(std::u32string_view codes) {
  std::string text;
  for (char32_t code : codes) platform::appendUtf8(text, code);
  return text;
}

// Counts text as well formed when decoding and re-encoding gives back exactly the same bytes; any
// sequence the decoder alters makes this false.
bool isWellFormedUtf8(std::string_view text) { return encode(decode(text)) == text; }

// --- console lines

// A line's fate: a command, nothing (a blank line or a comment), or refused.
struct ParsedLine {
  // Empty for a blank line or a comment and also for a refused line; refused tells the two apart.
  std::optional<platform::ConsoleCommand> command;
  // Set only when parseCommandLine threw CommandSyntaxError.
  bool refused = false;
};

// Only CommandSyntaxError is turned into a refusal; any other exception propagates and reaches
// libFuzzer as a crash.
ParsedLine parse(std::string_view line) {
  try {
    return {platform::parseCommandLine(line), false};
  } catch (const platform::CommandSyntaxError&) {
    return {std::nullopt, true};
  }
}

// Field-by-field equality over verb, the target's kind, text and tag, the text argument, seconds
// and photo size. Comparing seconds with == works here because checkCommand has already required
// them to be finite.
bool sameCommand(const platform::ConsoleCommand& a, const platform::ConsoleCommand& b) {
  return a.verb == b.verb && a.target.by == b.target.by && a.target.text == b.target.text &&
         a.target.tag == b.target.tag && a.text == b.text && a.seconds == b.seconds && a.photoSize == b.photoSize;
}

// Runs on every parsed command, whether or not it waits or sends a photo, so the default values
// must pass too.
void checkCommand(const platform::ConsoleCommand& c) {
  check(std::isfinite(c.seconds) && c.seconds >= 0, "a wait is a finite number of seconds, not negative");
  check(std::isfinite(c.photoSize.width) && c.photoSize.width > 0 && std::isfinite(c.photoSize.height) &&
            c.photoSize.height > 0,
        "a photo size is positive");
}

void fuzzConsoleLines(std::string_view script) {
  for (std::string_view line : linesOf(script)) {
    const ParsedLine parsed = parse(line);
    if (parsed.command) checkCommand(*parsed.command);
    // White space around a line never changes what it means.
    const ParsedLine padded = parse(" \t" + std::string(line) + " \r");
    // Refusal and having a command must agree between the plain and padded forms: a blank line
    // stays blank and a refused line stays refused.
    check(parsed.refused == padded.refused && parsed.command.has_value() == padded.command.has_value(),
          "padding changes whether a line is a command");
    // padded.command is present here because the check above requires it whenever parsed.command
    // is.
    if (parsed.command) check(sameCommand(*parsed.command, *padded.command), "padding changes a command");
  }

  // Quotes take any text without a quote as written: never a #TAG, never trimmed.
  if (script.find('"') != std::string_view::npos) return;
  // The whole script, newlines included, goes inside one pair of quotes, so a quoted argument must
  // survive line breaks and every other byte except a quote.
  const std::string quoted = "\"" + std::string(script) + "\"";
  // A quoted tap argument targets by visible text.
  auto tap = parse("tap " + quoted).command;
  check(tap && tap->target.by == platform::reader::Locator::By::text && tap->target.text == script,
        "tap takes quoted text as written");
  // For type, the quoted argument is the field's placeholder and the trailing x is the text to
  // type.
  auto type = parse("type " + quoted + " x").command;
  check(type && type->target.by == platform::reader::Locator::By::placeholder && type->target.text == script &&
            type->text == "x",
        "type takes a quoted target as written");
  auto expect = parse("expect " + quoted).command;
  check(expect && expect->text == script, "expect takes quoted text as written");
  // The trailing 5 must come back as exactly 5 seconds.
  auto waitfor = parse("waitfor " + quoted + " 5").command;
  check(waitfor && waitfor->text == script && waitfor->seconds == 5, "waitfor takes quoted text as written");
}

// --- the payment service's XML reply

void fuzzXmlReply(std::string_view reply) {
  XMLHelper helper;
  // The same helper is used for both parses, which is what lets the second parse show whether
  // entries from the first survive.
  helper.startParse(reply);
  const auto first = helper.getDict();
  // Each entry pairs an element name with its text.
  for (const auto& [name, text] : first) {
    check(name != "root", "the root element is left out");
    check(text != "\n", "a lone line feed is left out");
    check(!name.empty() && isWellFormedUtf8(name) && isWellFormedUtf8(text), "the parser hands over UTF-8");
  }
  // Parsing the same reply again must give an equal map, so startParse cannot keep entries from an
  // earlier parse.
  helper.startParse(reply);
  check(helper.getDict() == first, "a parse starts from an empty map");
}

// --- UTF-8

void fuzzUtf8(std::string_view bytes) {
  std::u32string codes;
  // decodeNextCodePoint advances pos itself; the first check requires pos to grow strictly, which
  // also guarantees the loop ends.
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t before = pos;
    const char32_t code = platform::decodeNextCodePoint(bytes, pos);
    check(pos > before && pos - before <= 4 && pos <= bytes.size(), "a code point takes one to four bytes");
    // Neither surrogates (U+D800 to U+DFFF) nor values above U+10FFFF may come out, whatever bytes
    // went in.
    check(code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF), "a decoded code point is a scalar value");
    codes += code;
  }
  // Both decoding interfaces must split the bytes into the same code points.
  check(codes == decode(bytes), "forEachCodePoint decodes as decodeNextCodePoint does");

  const std::string encoded = encode(codes);
  // Encoding decoded code points must yield text that decodes to those same code points.
  check(decode(encoded) == codes, "decode, encode, decode gives the same code points");
  // The bytes may differ from the input only when decoding produced at least one replacement
  // character.
  check(encoded == bytes || codes.find(platform::kReplacementCharacter) != std::u32string::npos,
        "only a replacement character changes the bytes");
}

// --- contact-list sections

bool isSectionLetter(const std::string& s) { return s == "#" || (s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z'); }

void fuzzPinyinSections(std::string_view text) {
  std::vector<std::string> names;
  // Every line becomes a name, including the empty last line after a trailing newline.
  for (std::string_view line : linesOf(text)) names.emplace_back(line);

  // All four calls take the same names. The checks below require records to carry pinYin keys in
  // sorted order, sorted to give the names in that order, sections to group them, and letters to
  // give one index letter per section.
  const auto records = ChineseString::ReturnSortChineseArrar(names);
  const auto sorted = ChineseString::SortArray(names);
  const auto sections = ChineseString::LetterSortArray(names);
  const auto letters = ChineseString::IndexArray(names);

  check(records.size() == names.size() && sorted.size() == names.size(), "sorting keeps every name");
  std::size_t filed = 0;
  for (const auto& section : sections) filed += section.size();
  check(filed == names.size(), "the section counts add up to the number of names");
  check(letters.size() == sections.size(), "one index letter per section");
  // Strictly rising letters also rule out repeats. Because '#' is 35 and 'A' is 65, "#" < "A" in
  // string order, so a '#' section can only come first.
  for (std::size_t i = 0; i < letters.size(); ++i) {
    check(isSectionLetter(letters[i]), "an index letter is # or A to Z");
    check(i == 0 || letters[i - 1] < letters[i], "index letters rise");
  }

  // Sorting copies compares the names as multisets, so duplicates are counted.
  auto ownNames = names;
  auto sortedNames = sorted;
  std::sort(ownNames.begin(), ownNames.end());
  std::sort(sortedNames.begin(), sortedNames.end());
  check(ownNames == sortedNames, "sorting neither loses nor makes a name");

  // Walk the records and the sections together: the same names in the same order, each
  // filed under its key's first character, keys in order.
  std::size_t r = 0;
  // r steps through records and sorted while s steps through sections; since the filed total
  // equals names.size(), r never runs past the end of records.
  for (std::size_t s = 0; s < sections.size(); ++s) {
    check(!sections[s].empty(), "no section is empty");
    for (const auto& name : sections[s]) {
      const ChineseString& record = records[r];
      check(record.string == name && sorted[r] == name, "the sorted views agree");
      // An empty key is filed under '#', otherwise under the key's first byte: a key "ZHANG" goes
      // under "Z".
      const char section = record.pinYin.empty() ? '#' : record.pinYin.front();
      check(letters[s] == std::string(1, section), "a name is filed under its key's first character");
      // Keys must not decrease; equal keys may sit side by side.
      check(r == 0 || records[r - 1].pinYin <= record.pinYin, "keys are in order");
      ++r;
    }
  }

  // RemoveSpecialCharacter must give well-formed UTF-8 for any input and change nothing when
  // applied a second time.
  for (const auto& name : names) {
    const std::string cleaned = ChineseString::RemoveSpecialCharacter(name);
    check(isWellFormedUtf8(cleaned), "cleaned text is UTF-8");
    check(ChineseString::RemoveSpecialCharacter(cleaned) == cleaned, "cleaning twice changes nothing");
  }
}

}  // namespace

// Empty input has no selector byte and is skipped. Otherwise byte 0 picks the road and the text
// starts at byte 1: the bytes 0x06 'a' run the UTF-8 road (6 % 4 == 2) on "a".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      fuzzConsoleLines(text);
      break;
    case 1:
      fuzzXmlReply(text);
      break;
    case 2:
      fuzzUtf8(text);
      break;
    // Selector value 3 lands here.
    default:
      fuzzPinyinSections(text);
      break;
  }
  return 0;
}
