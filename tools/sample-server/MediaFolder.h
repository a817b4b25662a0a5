#pragma once
// The movies the server hands out under "media/": files of one folder, each by its
// plain name ("sample.mov"), typed by its extension.

#include <filesystem>
#include <optional>
#include <string>

namespace sampleserver {

struct MediaFile {
  std::string bytes;
  std::string contentType;
};

// The file `name` of `folder`; none for a name with a path in it, an unknown
// extension or a file that is not there.
std::optional<MediaFile> mediaFile(const std::filesystem::path& folder, const std::string& name);

}  // namespace sampleserver
