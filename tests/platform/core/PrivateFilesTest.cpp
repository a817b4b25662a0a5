/*
 * Tests helpers that create or narrow files and folders so that only their owner may use them, and
 * report failure as a std::error_code where false means success. Each test works in its own
 * TemporaryDirectory. Modes are read back through std::filesystem, and the test forces the umask
 * to 0 to show that the 0700 mode comes from the helpers.
 */
#include "core/PrivateFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/TemporaryDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Keeps only the permission bits (perms::mask), so a folder's file-type bits don't disturb the
// comparison with 0600 or 0700.
unsigned modeOf(const fs::path& path) { return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask); }

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sets the mode explicitly after writing, so the current umask cannot change the planted
// permissions.
void plant(const fs::path& file, const std::string& text, unsigned mode) {
  std::ofstream(file) << text;
  fs::permissions(file, fs::perms(mode));
}

TEST(PrivateFilesTest, FilesAreMadeOwnerOnlyOrNarrowedToTheirOwner) {
  TemporaryDirectory home("pondlet-private");
  fs::path file = home.path() / "file";
  struct Case {
    const char* name;
    bool planted;  // 0664 with "old" in it
    std::function<std::error_code()> act;
    std::string contents;
  };
  for (const Case& c : {
           Case{"made empty", false, [&] { return makePrivateFile(file); }, ""},
           Case{"found wider: narrowed, kept", true, [&] { return makePrivateFile(file); }, "old"},
           Case{"narrowed", true, [&] { return narrowToOwner(file); }, "old"},
       }) {
    // Each case starts from no file or from a fresh 0664 file holding "old". The second case shows
    // that makePrivateFile narrows an existing file without truncating it.
    fs::remove(file);
    if (c.planted) plant(file, "old", 0664);
    EXPECT_FALSE(c.act()) << c.name;
    EXPECT_EQ(contentsOf(file), c.contents) << c.name;
    EXPECT_EQ(modeOf(file), 0600u) << c.name;
  }
  fs::remove(file);
  // narrowToOwner succeeds on a missing path and must not create it.
  EXPECT_FALSE(narrowToOwner(file)) << "a missing file needs no narrowing";
  EXPECT_FALSE(fs::exists(file));
}

TEST(PrivateFilesTest, FoldersAreMadeWithTheirParentsOrNarrowedAndAFileIsNoFolder) {
  TemporaryDirectory home("pondlet-private");
  fs::path folder = home.path() / "documents" / "db";
  // The intermediate "documents" folder is missing, so the parents are created as well.
  EXPECT_FALSE(makePrivateFolder(folder));
  EXPECT_EQ(modeOf(folder), 0700u);

  // A found folder with wider rights (0750) is narrowed back to 0700.
  fs::permissions(folder, fs::perms(0750));
  EXPECT_FALSE(makePrivateFolder(folder));
  EXPECT_EQ(modeOf(folder), 0700u);

  plant(home.path() / "plain", "a file", 0644);
  EXPECT_EQ(makePrivateFolder(home.path() / "plain"), std::make_error_code(std::errc::not_a_directory));
}

TEST(PrivateFilesTest, FoldersMadeAreTheOwnersAloneWhateverTheUmaskAndFoldersFoundStayAsTheyAre) {
  TemporaryDirectory home("pondlet-private");
  fs::create_directory(home.path() / "shared");
  fs::permissions(home.path() / "shared", fs::perms(0755));
  // With umask 0, anything created without an explicit mode would come out wider than 0700. The
  // old umask is restored straight after the two calls.
  const mode_t before = ::umask(0);
  const std::error_code made = makeOwnerOnlyFolders(home.path() / "shared" / "a" / "b");
  const std::error_code privateMade = makePrivateFolder(home.path() / "c" / "d");
  ::umask(before);
  EXPECT_FALSE(made);
  EXPECT_FALSE(privateMade);
  struct Case {
    const char* folder;
    unsigned mode;
  };
  // The existing "shared" keeps 0755, because makeOwnerOnlyFolders only sets the mode of folders
  // it creates, while every folder created by either call is 0700.
  for (const Case& c : {Case{"shared", 0755}, Case{"shared/a", 0700}, Case{"shared/a/b", 0700}, Case{"c", 0700},
                        Case{"c/d", 0700}}) {
    EXPECT_EQ(modeOf(home.path() / c.folder), c.mode) << c.folder;
  }
  // The trailing empty part gives a path ending in a separator; since every folder already exists,
  // the call succeeds.
  EXPECT_FALSE(makeOwnerOnlyFolders(home.path() / "shared" / "a" / "b" / "")) << "all there: nothing to do";
  plant(home.path() / "plain", "a file", 0644);
  // A path component that is a plain file gives not_a_directory instead of a created folder.
  EXPECT_EQ(makeOwnerOnlyFolders(home.path() / "plain" / "below"), std::make_error_code(std::errc::not_a_directory));
}

}  // namespace
}  // namespace platform
