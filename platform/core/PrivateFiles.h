#pragma once
// Folders and files only their owner may open (modes 0700 and 0600), for what the app
// keeps of a person: a password, a session, pictures of children. Each is made
// owner-only from the start, never open to others for a moment; one found wider (made
// by an older build, or by hand) is narrowed to its owner's bits. Links are followed.
// A file written whole goes through writeFileAtomically (AtomicFile.h), owner-only too.
// Every function answers an empty error_code on success.

#include <filesystem>
#include <system_error>

namespace platform {

// Makes `folder` with mode 0700 (its missing parents too, as makeOwnerOnlyFolders does),
// or narrows it when it is there. An error when it is no folder or cannot be made or
// narrowed.
std::error_code makePrivateFolder(const std::filesystem::path& folder);

// Makes each missing folder of the path `folder`, from the top down, with mode 0700
// whatever the umask; the folders already there are left as they are (one named by a
// person may be shared on purpose). An error when a part is no folder or cannot be made.
std::error_code makeOwnerOnlyFolders(const std::filesystem::path& folder);

// Makes an empty `file` with mode 0600 when it is missing, else narrows it; its
// contents are kept.
std::error_code makePrivateFile(const std::filesystem::path& file);

// Narrows a file or folder to its owner's bits; nothing to do when it is missing.
std::error_code narrowToOwner(const std::filesystem::path& path);

}  // namespace platform
