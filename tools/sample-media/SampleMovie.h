#pragma once
// Small movie files of our own making: a file-type box, a media-data box of filler and
// a movie box holding only the movie header, whose time scale and duration give the
// length. Nothing plays from them; they are there to be opened, measured and "played"
// for their length by the headless movie player.

#include <cstdint>
#include <string>
#include <vector>

namespace samplemovies {

struct MovieShape {
  std::int64_t lengthMs = 0;
  std::uint32_t timeScale = 600;  // units per second
  bool longHeader = false;        // a version-1 header with 64-bit times
  bool movieBoxLast = false;      // the movie box after the media data
  std::string brand = "isom";     // "qt  " for a QuickTime movie
  std::size_t mediaBytes = 64;    // filler in the media-data box
};

// The file's bytes.
std::string movieBytes(const MovieShape& shape);

struct SampleMovie {
  std::string name;  // the file name, under "media/" of the sample server
  MovieShape shape;
};

// The sample server's movies: "sample.mov" (6 s, the one the video screen plays),
// "lesson.mp4" (95 s, long header, movie box last) and "short.mp4" (2 s).
const std::vector<SampleMovie>& sampleMovies();

}  // namespace samplemovies
