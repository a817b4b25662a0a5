#pragma once
// A file written whole or not at all: the bytes go to a temporary file beside the
// target (its name carries the process and the thread, so two writers never share
// one), which is then renamed over the target. A reader sees the old file or the new
// one, never a part, also when the writer dies half-way.

#include <filesystem>
#include <string_view>

namespace platform {

// False, and the target as it was, when the temporary cannot be written or renamed.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace platform
