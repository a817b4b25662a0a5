// A movie's length from its container: the movie header in the movie box, wherever
// that box stands; anything broken gives none, never a read past the bytes.
#include "media/MovieLength.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "SampleMovie.h"

namespace platform {
namespace {

using samplemovies::MovieShape;
using samplemovies::movieBytes;

std::optional<std::int64_t> lengthOf(const std::string& bytes) {
  // Wraps the string's storage as unsigned bytes, valid for the length of the call.
  return movieLengthMs(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string box(const std::string& type, const std::string& body) {
  // The 32-bit big-endian size counts the 8 bytes of size and type, so a 4-byte body gives 12. The
  // type is assumed to be four characters.
  const std::size_t size = 8 + body.size();
  std::string out;
  for (int i = 3; i >= 0; --i) out += static_cast<char>((size >> (8 * i)) & 0xFF);
  return out + type + body;
}

// A version-0 movie header with this time scale and duration.
std::string header(std::uint32_t scale, std::uint32_t duration) {
  // Twelve zero bytes for version and flags and the two times; the scale and duration follow.
  std::string body(4 + 4 + 4, '\0');
  for (std::uint32_t v : {scale, duration}) {
    for (int i = 3; i >= 0; --i) body += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  // The rest of a version-0 header, which makes the body 100 bytes and the box 108.
  body.append(80, '\0');
  return box("mvhd", body);
}

TEST(MovieLength, ReadsTheHeaderOfEveryShapeWeMake) {
  struct Case {
    const char* what;
    MovieShape shape;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"short header, movie box first", {.lengthMs = 6000}, 6000},
      {"QuickTime brand", {.lengthMs = 2500, .brand = "qt  "}, 2500},
      {"long header", {.lengthMs = 95000, .timeScale = 90000, .longHeader = true}, 95000},
      {"movie box after the media", {.lengthMs = 12000, .movieBoxLast = true, .mediaBytes = 4096}, 12000},
      {"scale of 1", {.lengthMs = 7000, .timeScale = 1}, 7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every shape the sample generator makes must read back as the length it was made with.
    EXPECT_EQ(lengthOf(movieBytes(c.shape)), c.expected);
  }
  for (const auto& sample : samplemovies::sampleMovies()) {
    SCOPED_TRACE(sample.name);
    EXPECT_EQ(lengthOf(movieBytes(sample.shape)), sample.shape.lengthMs);
  }
}

TEST(MovieLength, RoundsAPartSecondDownToTheMillisecond) {
  // 10 units at scale 3 is 3.333… seconds, which gives 3333 ms, rounded down.
  EXPECT_EQ(lengthOf(box("moov", header(3, 10))), 3333);
}

TEST(MovieLength, FindsNothingInBrokenOrForeignBytes) {
  const std::string good = movieBytes({.lengthMs = 6000});
  std::string sizeTooBig = good;
  // Byte 3 is the low byte of the first box's 32-bit size.
  sizeTooBig[3] = static_cast<char>(0x7F);  // the file-type box claims more than there is
  // A version-0 duration of all ones, which counts as unknown, not as a length.
  std::string endless = box("moov", header(600, 0xFFFFFFFFu));
  // Size 1 means a 64-bit size follows the type; all ones there reaches far past the end.
  const std::string wideBox = std::string("\0\0\0\1moov", 8) + std::string(8, '\xFF') + header(600, 600);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Cutting 20 bytes after the header's type keeps the version, flags, times and scale, but not
  // the duration.
  const Case cases[] = {
      {"nothing", ""},
      {"a web page", "<html><body>not found</body></html>"},
      {"cut inside the first box", good.substr(0, 20)},
      {"cut inside the header", good.substr(0, good.find("mvhd") + 20)},
      {"a box larger than the bytes", sizeTooBig},
      {"no movie box", box("ftyp", "isom") + box("mdat", std::string(16, '\0'))},
      {"a movie box without a header", box("moov", box("trak", std::string(8, '\0')))},
      {"a time scale of 0", box("moov", header(0, 600))},
      {"an unknown duration", endless},
      {"a 64-bit box size past the end", wideBox},
      {"a box shorter than its own header", std::string("\0\0\0\4moov", 8) + header(600, 600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lengthOf(c.bytes), std::nullopt);
  }
}

TEST(MovieLength, ABoxOfSizeZeroRunsToTheEnd) {
  std::string movie = box("moov", header(1000, 4200));
  // A size of 0 makes the box run to the end of the bytes, which here holds the whole header.
  movie[0] = movie[1] = movie[2] = movie[3] = '\0';
  EXPECT_EQ(lengthOf(box("ftyp", "isom") + movie), 4200);
}

}  // namespace
}  // namespace platform
