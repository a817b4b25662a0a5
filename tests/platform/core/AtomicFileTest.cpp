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
  ASSERT_TRUE(writeFileAtomically(target, "old"));
  ASSERT_TRUE(writeFileAtomically(target, std::string("new\0bytes", 9)));
  EXPECT_EQ(contentOf(target), std::string("new\0bytes", 9));

  EXPECT_FALSE(writeFileAtomically(folder.path() / "missing" / "users.json", "x")) << "no folder to write in";
  const auto taken = folder.path() / "taken";
  std::filesystem::create_directory(taken);
  EXPECT_FALSE(writeFileAtomically(taken, "x")) << "a folder stands where the file would go";
  EXPECT_TRUE(std::filesystem::is_directory(taken));

  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++files;
    EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(files, 2u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace platform
