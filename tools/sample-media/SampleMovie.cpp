/*
 * Builds each sample movie as a string of boxes, each a 4-byte big-endian size, a 4-character type
 * and a body. The file is an ftyp box followed by a moov box holding only a movie header, with an
 * mdat box of zero filler before or after it. putBigEndian writes each fixed-width field, and box
 * wraps a body. sampleMovies holds the three shapes the tool writes.
 */
#include "SampleMovie.h"

namespace samplemovies {

namespace {

// Writes the low width bytes, most significant first. For example, 0x0100 at width 2 gives 01 00;
// higher bytes are dropped.
void putBigEndian(std::string& out, std::uint64_t value, int width) {
  for (int i = width - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string box(const std::string& type, const std::string& body) {
  std::string out;
  // The size counts itself and the type as well as the body: a 100-byte body gives 108.
  putBigEndian(out, 8 + body.size(), 4);
  return out + type + body;
}

std::string movieHeader(const MovieShape& shape) {
  const int timeWidth = shape.longHeader ? 8 : 4;
  // The duration is in time-scale units. lesson.mp4 gives 95000 * 90000 / 1000 = 8,550,000, and
  // sample.mov gives 6000 * 600 / 1000 = 3600.
  const std::uint64_t duration =
      static_cast<std::uint64_t>(shape.lengthMs) * shape.timeScale / 1000;
  std::string body;
  // Version 1 goes in the top byte with the flags zero. It switches the times to 8 bytes.
  putBigEndian(body, shape.longHeader ? 1u << 24 : 0, 4);  // version, flags
  putBigEndian(body, 0, timeWidth);                        // created
  putBigEndian(body, 0, timeWidth);                        // modified
  putBigEndian(body, shape.timeScale, 4);
  putBigEndian(body, duration, timeWidth);
  putBigEndian(body, 0x00010000, 4);  // rate 1.0
  putBigEndian(body, 0x0100, 2);      // volume 1.0
  body.append(10, '\0');              // reserved
  // The identity matrix in the format's fixed-point values.
  const std::uint32_t matrix[9] = {0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};
  for (std::uint32_t m : matrix) putBigEndian(body, m, 4);
  body.append(24, '\0');       // pre-defined
  putBigEndian(body, 2, 4);    // next track id
  return box("mvhd", body);
}

}  // namespace

std::string movieBytes(const MovieShape& shape) {
  // The major brand, a zero minor version, then the brand and "mp41" as compatible brands. A brand
  // must be 4 characters, hence the padded "qt  ", or later fields shift.
  std::string fileType = shape.brand;
  putBigEndian(fileType, 0, 4);  // minor version
  fileType += shape.brand + "mp41";
  const std::string media = box("mdat", std::string(shape.mediaBytes, '\0'));
  const std::string movie = box("moov", movieHeader(shape));
  // movieBoxLast puts the movie box after the media data.
  return box("ftyp", fileType) + (shape.movieBoxLast ? media + movie : movie + media);
}

const std::vector<SampleMovie>& sampleMovies() {
  // The list is built once on the first call, so the returned reference stays valid.
  static const std::vector<SampleMovie> movies = {
      {"sample.mov", {.lengthMs = 6000, .brand = "qt  "}},
      {"lesson.mp4", {.lengthMs = 95000, .timeScale = 90000, .longHeader = true, .movieBoxLast = true}},
      {"short.mp4", {.lengthMs = 2000}},
  };
  return movies;
}

}  // namespace samplemovies
