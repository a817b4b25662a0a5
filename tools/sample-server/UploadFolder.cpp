/*
 * Stores uploaded JPEG and PNG pictures under random 16-hex-digit names in one folder and reads
 * them back by the "upload/NAME" addresses store() hands out. A picture is recognised only by its
 * signature bytes, both when stored and when read. Those bytes choose the extension on storing and
 * the content type on reading. find() accepts only names of the shape store() makes.
 */
#include "UploadFolder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "core/AtomicFile.h"

namespace sampleserver {
namespace {

// The extension and content type of a picture, by its signature.
std::optional<std::pair<std::string, std::string>> pictureKind(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xD8\xFF")) return std::pair<std::string, std::string>{".jpg", "image/jpeg"};
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return std::pair<std::string, std::string>{".png", "image/png"};
  return std::nullopt;
}

// A stored file's own name: 16 hex digits and a known extension.
bool isStoredName(std::string_view name) {
  const std::size_t dot = name.find('.');
  // The first dot must come after exactly 16 characters, and everything from it on must be ".jpg"
  // or ".png". "0123456789abcdef.jpg" passes; "a.jpg" and "0123456789abcdef.jpg.x" do not.
  if (dot != 16 || (name.substr(dot) != ".jpg" && name.substr(dot) != ".png")) return false;
  // Only lowercase hex digits, as store() writes them, so the name holds no slash or "..", and the
  // path stays inside path_.
  return name.substr(0, dot).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

bool UploadFolder::isPicture(const std::string& bytes) { return pictureKind(bytes).has_value(); }

// The engine is seeded with a single draw of the random device.
UploadFolder::UploadFolder(const std::optional<std::filesystem::path>& keptIn) : random_(std::random_device{}()) {
  if (keptIn) {
    path_ = *keptIn / "upload";
    std::filesystem::create_directories(path_);
  } else {
    // Removed with its contents when the UploadFolder goes away.
    temporary_.emplace("pondlet-sample-uploads");
    path_ = temporary_->path();
  }
}

std::optional<std::string> UploadFolder::store(const std::string& bytes) {
  const auto kind = pictureKind(bytes);
  if (!kind) return std::nullopt;
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random_()));
  // For example "00a1b2c3d4e5f607.png".
  const std::string name = digits + kind->first;
  // A non-empty error from the write means nothing was stored.
  if (platform::writeFileAtomically(path_ / name, bytes)) return std::nullopt;
  return kPrefix + name;
}

std::optional<StoredPicture> UploadFolder::find(const std::string& path) const {
  const std::string_view prefix = kPrefix;
  if (!std::string_view(path).starts_with(prefix)) return std::nullopt;
  const std::string name = path.substr(prefix.size());
  if (!isStoredName(name)) return std::nullopt;
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Checked again on reading, so the content type follows the bytes actually on disk.
  const auto kind = pictureKind(bytes);
  if (!kind) return std::nullopt;
  return StoredPicture{std::move(bytes), kind->second};
}

}  // namespace sampleserver
