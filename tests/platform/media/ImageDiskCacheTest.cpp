#include "media/ImageDiskCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/TemporaryDirectory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The permission bits, as 0600 is written.
unsigned modeOf(const fs::path& path) { return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask); }

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

class ImageDiskCacheTest : public ::testing::Test {
 protected:
  TemporaryDirectory home{"pondlet-disk-cache"};
  fs::path folder = home.path() / "ImageCache";
};

TEST_F(ImageDiskCacheTest, TheFolderAndEveryPictureAreOwnerOnly) {
  ImageDiskCache cache(folder);
  ASSERT_TRUE(cache.write("http://host/a.jpg", bytesOf("picture a")));
  ASSERT_TRUE(cache.write("http://host/a.jpg", bytesOf("picture a, again")));
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(cache.fileFor("http://host/a.jpg")), 0600u);
  EXPECT_EQ(cache.read("http://host/a.jpg"), bytesOf("picture a, again"));
}

TEST_F(ImageDiskCacheTest, AFolderAndPicturesLeftWiderAreNarrowedWhenTheCacheOpens) {
  fs::path kept;
  {
    ImageDiskCache earlier(folder);
    ASSERT_TRUE(earlier.write("http://host/b.jpg", bytesOf("picture b")));
    kept = earlier.fileFor("http://host/b.jpg");
  }
  fs::permissions(folder, fs::perms(0755));
  fs::permissions(kept, fs::perms(0644));

  ImageDiskCache cache(folder);
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(kept), 0600u);
  EXPECT_EQ(cache.read("http://host/b.jpg"), bytesOf("picture b"));
}

TEST_F(ImageDiskCacheTest, TheTemporaryFilesOfWritesCutShortAreRemovedWhenTheCacheOpens) {
  fs::path kept;
  fs::path cut;
  {
    ImageDiskCache earlier(folder);
    ASSERT_TRUE(earlier.write("http://host/kept.jpg", bytesOf("a whole picture")));
    kept = earlier.fileFor("http://host/kept.jpg");
    cut = earlier.fileFor("http://host/cut.jpg");
  }
  // What a process killed in the middle of writing leaves: its temporaries, no picture.
  std::vector<fs::path> orphans = {fs::path(cut) += ".part140213", fs::path(kept) += ".part77"};
  for (const fs::path& orphan : orphans) std::ofstream(orphan) << "half a pic";

  ImageDiskCache cache(folder);
  for (const fs::path& orphan : orphans) EXPECT_FALSE(fs::exists(orphan)) << orphan.filename();
  EXPECT_EQ(cache.read("http://host/kept.jpg"), bytesOf("a whole picture"));
  EXPECT_FALSE(cache.read("http://host/cut.jpg"));
  EXPECT_TRUE(cache.write("http://host/cut.jpg", bytesOf("the whole of it")));
  EXPECT_EQ(cache.read("http://host/cut.jpg"), bytesOf("the whole of it"));
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<fs::path>{std::min(kept, cut), std::max(kept, cut)}));
}

TEST_F(ImageDiskCacheTest, AFileWhereTheFolderShouldBeMakesEveryReadMissAndEveryWriteFail) {
  std::ofstream(folder) << "not a folder";
  ImageDiskCache cache(folder);
  EXPECT_FALSE(cache.write("http://host/c.jpg", bytesOf("picture c")));
  EXPECT_FALSE(cache.read("http://host/c.jpg"));
}

}  // namespace
}  // namespace platform
