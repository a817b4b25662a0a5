// Writes src/ui/PinyinTable.cpp: the first letter of the Mandarin reading of every
// ideograph from U+4E00 to U+9FA5, taken from the first kMandarin value of the Unihan
// readings file with its tone mark dropped. The few ideographs of that range that have
// no kMandarin value get the letters listed in kHandLetters.
//
// Usage: pinyin-table-generator OUTPUT [Unihan_Readings.txt.bz2 | Unihan_Readings.txt]

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include <sys/wait.h>

namespace {

constexpr char32_t kFirst = 0x4E00;
constexpr char32_t kLast = 0x9FA5;
constexpr std::size_t kCount = kLast - kFirst + 1;
constexpr std::size_t kLettersPerLine = 100;
constexpr const char* kDefaultInput = "/usr/share/unicode/Unihan_Readings.txt.bz2";

struct HandLetter {
  char32_t codePoint;
  char letter;
  const char* why;
};

// Ideographs without a kMandarin value. Most are measure-word ideographs whose Chinese
// reading is the two syllables of the unit's name; the rest take the Mandarin syllable
// that matches their Cantonese reading.
constexpr std::array kHandLetters{
    HandLetter{0x5159, 's', "兙 decagram, read shíkè (十克)"},
    HandLetter{0x5161, 'b', "兡 hectogram, read bǎikè (百克)"},
    HandLetter{0x55E7, 'j', "嗧 gallon, read jiālún (加仑)"},
    HandLetter{0x685B, 'l', "桛 reel, skein; Cantonese lung6, Mandarin lòng"},
    HandLetter{0x70EA, 'g', "烪 Cantonese gwaan1, Mandarin guān"},
    HandLetter{0x74E7, 's', "瓧 decagram, read shíwǎ (十瓦)"},
    HandLetter{0x74F0, 'f', "瓰 decigram, read fēnwǎ (分瓦)"},
    HandLetter{0x74F1, 'h', "瓱 milligram, read háowǎ (毫瓦)"},
    HandLetter{0x74FC, 'l', "瓼 shallow jar; Cantonese lei5, Mandarin lǐ"},
    HandLetter{0x7505, 'l', "甅 centigram, read líwǎ (厘瓦)"},
};

// The base letter of the first character of a pinyin syllable, which may carry a tone
// mark (ā á ǎ à and the like) or be a syllabic m or n with one.
std::optional<char> baseLetter(char32_t c) {
  if (c >= U'a' && c <= U'z') return static_cast<char>(c);
  if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + U'a');
  static const std::map<char32_t, char> marked{
      {U'ā', 'a'}, {U'á', 'a'}, {U'ǎ', 'a'}, {U'à', 'a'},
      {U'ē', 'e'}, {U'é', 'e'}, {U'ě', 'e'}, {U'è', 'e'}, {U'ê', 'e'}, {U'ế', 'e'}, {U'ề', 'e'},
      {U'ō', 'o'}, {U'ó', 'o'}, {U'ǒ', 'o'}, {U'ò', 'o'},
      {U'ḿ', 'm'}, {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'},
  };
  auto it = marked.find(c);
  if (it == marked.end()) return std::nullopt;
  return it->second;
}

// The first code point of well-formed UTF-8 text (the readings file is UTF-8).
std::optional<char32_t> firstCodePoint(std::string_view s) {
  if (s.empty()) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t len = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (len == 0 || s.size() < len) return std::nullopt;
  char32_t c = len == 1 ? b0 : b0 & (0x7F >> len);
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  return c;
}

std::string hex(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

struct PipeCloser {
  void operator()(FILE* f) const { pclose(f); }
};

// The whole text of the readings file, decompressed through bzcat when it is .bz2.
std::optional<std::string> readInput(const std::string& path) {
  if (path.ends_with(".bz2")) {
    std::string quoted = "'";
    for (char ch : path) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    quoted += "'";
    FILE* raw = popen(("bzcat -- " + quoted).c_str(), "r");
    if (raw == nullptr) return std::nullopt;
    std::unique_ptr<FILE, PipeCloser> pipe(raw);
    std::string text;
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) text.append(buf, n);
    const int status = pclose(pipe.release());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Letters from the first kMandarin value of each code point in range; 0 where none.
bool readLetters(const std::string& text, std::array<char, kCount>& letters) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.starts_with("U+")) continue;
    const auto tab1 = line.find('\t');
    const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos || line.compare(tab1 + 1, tab2 - tab1 - 1, "kMandarin") != 0) continue;
    const char32_t cp = static_cast<char32_t>(std::strtoul(line.c_str() + 2, nullptr, 16));
    if (cp < kFirst || cp > kLast) continue;
    const auto first = firstCodePoint(std::string_view(line).substr(tab2 + 1));
    const auto letter = first ? baseLetter(*first) : std::nullopt;
    if (!letter) {
      std::cerr << "unknown first letter in the reading of " << hex(cp) << ": " << line << '\n';
      return false;
    }
    letters[cp - kFirst] = *letter;
  }
  return true;
}

bool fillByHand(std::array<char, kCount>& letters, std::vector<const HandLetter*>& used) {
  for (const auto& hand : kHandLetters) {
    char& slot = letters[hand.codePoint - kFirst];
    if (slot != 0) {
      std::cerr << "note: " << hex(hand.codePoint) << " now has a reading, hand letter not used\n";
      continue;
    }
    slot = hand.letter;
    used.push_back(&hand);
  }
  bool ok = true;
  for (std::size_t i = 0; i < kCount; ++i) {
    const char l = letters[i];
    if (l == 0) {
      std::cerr << hex(kFirst + static_cast<char32_t>(i)) << " has no reading and no hand letter\n";
      ok = false;
    } else if (l < 'a' || l > 'z' || l == 'i' || l == 'u' || l == 'v') {
      std::cerr << hex(kFirst + static_cast<char32_t>(i)) << " gives the letter '" << l
                << "', which starts no Mandarin syllable\n";
      ok = false;
    }
  }
  return ok;
}

std::string render(const std::array<char, kCount>& letters, const std::vector<const HandLetter*>& used) {
  std::ostringstream out;
  out << "// Generated by tools/pinyin (pinyin-table-generator) from Unihan_Readings.txt; do not edit.\n"
         "//\n"
         "// One lower-case letter per code point from U+4E00 to U+9FA5: the first letter of the\n"
         "// character's first kMandarin reading, tone mark dropped. These have no kMandarin\n"
         "// reading and were given their letter by hand:\n";
  for (const HandLetter* hand : used) {
    out << "//   " << hex(hand->codePoint) << ' ' << hand->letter << ": " << hand->why << '\n';
  }
  out << "\n"
         "#include \"ui/PinyinFirstLetter.h\"\n"
         "\n"
         "namespace {\n"
         "\n"
         "constexpr char kLetters[] =\n";
  for (std::size_t i = 0; i < kCount; i += kLettersPerLine) {
    const std::size_t n = std::min(kLettersPerLine, kCount - i);
    out << "    \"" << std::string_view(letters.data() + i, n) << "\"  // " << hex(kFirst + static_cast<char32_t>(i))
        << '\n';
  }
  out << "    ;\n"
         "\n"
         "static_assert(sizeof(kLetters) == kPinyinTableLast - kPinyinTableFirst + 2, \"one letter per code point\");\n"
         "\n"
         "}  // namespace\n"
         "\n"
         "char pinyinFirstLetter(char16_t unit) {\n"
         "  if (unit < kPinyinTableFirst || unit > kPinyinTableLast) return '#';\n"
         "  return kLetters[unit - kPinyinTableFirst];\n"
         "}\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: " << argv[0] << " OUTPUT [Unihan_Readings.txt.bz2 | Unihan_Readings.txt]\n";
    return 2;
  }
  const std::string output = argv[1];
  const std::string input = argc == 3 ? argv[2] : kDefaultInput;

  const auto text = readInput(input);
  if (!text) {
    std::cerr << "cannot read " << input << '\n';
    return 1;
  }
  std::array<char, kCount> letters{};
  std::vector<const HandLetter*> used;
  if (!readLetters(*text, letters) || !fillByHand(letters, used)) return 1;

  // Written in full only once everything checked out, so a failed run leaves the old table.
  const std::string rendered = render(letters, used);
  const std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << rendered;
    if (!out.flush()) {
      std::cerr << "cannot write " << temporary << '\n';
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::cerr << "cannot rename " << temporary << " to " << output << '\n';
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
