#pragma once
// Replacing a file's content whole. The bytes go to a new file beside it (its name plus
// ".part" and six random characters, readable and writable by the owner only), are
// flushed to the disk, and that file is renamed over the old one; the folder is flushed
// too. A reader sees the old content or the new, never a part of either: a write that
// fails (a full disk, a size limit) removes its new file and leaves the old one as it
// was. A process killed in the middle may leave its new file behind; nothing reads it,
// and the owner of the folder may remove it (isAtomicWriteLeftover).

#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

// The reason it failed; an empty error code when the file holds `bytes`.
std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Whether `file` is named as the new file of a write, one that is in progress or was
// cut short: its extension begins with ".part".
bool isAtomicWriteLeftover(const std::filesystem::path& file);

}  // namespace platform
