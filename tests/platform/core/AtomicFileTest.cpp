/*
 * Tests writeFileAtomically, which returns an empty error_code on success and replaces the
 * target's content whole, zero bytes included. It fails, without creating anything, when the
 * folder is missing or a directory stands in the target's place, and leaves nothing that
 * isAtomicWriteLeftover flags. The file it writes is owner read and write only, even when the file
 * it replaces was open wider.
 */
#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/TemporaryDirectory.h"

namespace platform {
namespace {

std::string contentOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AtomicFileTest, ReplacesTheFileWholeAndLeavesItAsItWasWhenItCannot) {
  TemporaryDirectory folder("atomic-file-test");
  const auto target = folder.path() / "users.json";
  // A default error_code is the success value every write is compared with.
  const std::error_code written;
  ASSERT_EQ(writeFileAtomically(target, "old"), written);
  // Nine bytes with a zero inside, so a write that stopped at the first zero byte would fail the
  // check below.
  ASSERT_EQ(writeFileAtomically(target, std::string("new\0bytes", 9)), written);
  EXPECT_EQ(contentOf(target), std::string("new\0bytes", 9));

  EXPECT_NE(writeFileAtomically(folder.path() / "missing" / "users.json", "x"), written) << "no folder to write in";
  const auto taken = folder.path() / "taken";
  std::filesystem::create_directory(taken);
  EXPECT_NE(writeFileAtomically(taken, "x"), written) << "a folder stands where the file would go";
  EXPECT_TRUE(std::filesystem::is_directory(taken));

  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++files;
    EXPECT_FALSE(isAtomicWriteLeftover(entry.path())) << entry.path();
  }
  // Only users.json and the taken directory may remain.
  EXPECT_EQ(files, 2u) << "no temporary file is left behind";
}

// What it writes is a person's (a session, a password): owner-only, also where the file
// it replaces was open to others.
TEST(AtomicFileTest, TheFileItWritesIsOwnerOnly) {
  namespace fs = std::filesystem;
  TemporaryDirectory folder("atomic-file-test");
  const auto fresh = folder.path() / "fresh.json";
  const auto wider = folder.path() / "wider.json";
  std::ofstream(wider) << "old";
  // 0664 gives group and others access to the old file, so the write must narrow it.
  fs::permissions(wider, fs::perms(0664));
  for (const auto& target : {fresh, wider}) {
    ASSERT_EQ(writeFileAtomically(target, "new"), std::error_code()) << target;
    EXPECT_EQ(contentOf(target), "new") << target;
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write)
        << target;
  }
}

}  // namespace
}  // namespace platform
