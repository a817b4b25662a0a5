/*
 * Finds a movie by its plain name in one folder, reads the whole file into memory, and picks its
 * content type from the extension.
 */
#include "MediaFolder.h"

#include <fstream>
#include <iterator>

namespace sampleserver {

std::optional<MediaFile> mediaFile(const std::filesystem::path& folder, const std::string& name) {
  // Any slash or a leading dot gives none, as for "a/b.mov", "../x.mov" or ".x.mov".
  if (folder.empty() || name.empty() || name.find('/') != std::string::npos || name.starts_with(".")) {
    return std::nullopt;
  }
  const std::string extension = std::filesystem::path(name).extension().string();
  std::string type;
  // The extension match is case-sensitive, so "clip.MOV" gives none.
  if (extension == ".mov") {
    type = "video/quicktime";
  } else if (extension == ".mp4") {
    type = "video/mp4";
  } else {
    return std::nullopt;
  }
  std::ifstream in(folder / name, std::ios::binary);
  if (!in) return std::nullopt;
  return MediaFile{std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), type};
}

}  // namespace sampleserver
