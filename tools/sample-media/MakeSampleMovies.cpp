// pondlet-sample-movies DIR: writes the sample server's movies into DIR.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "SampleMovie.h"

// Needs exactly one directory argument. The directory and its parents are created if missing, then
// each sample movie is written there, replacing any old file. Exits 2 on wrong usage, and 1 at the
// first directory or write failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pondlet-sample-movies DIR\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "pondlet-sample-movies: cannot make " << folder << ": " << error.message() << '\n';
    return 1;
  }
  for (const auto& movie : samplemovies::sampleMovies()) {
    std::ofstream out(folder / movie.name, std::ios::binary | std::ios::trunc);
    out << samplemovies::movieBytes(movie.shape);
    // flush leaves the stream failed if any write did not go through, so a short file is reported.
    if (!out.flush()) {
      std::cerr << "pondlet-sample-movies: cannot write " << (folder / movie.name) << '\n';
      return 1;
    }
  }
  return 0;
}
