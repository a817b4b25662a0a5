/*
 * Checks a disk cache that stores picture bytes per URL as files in one folder, at the path
 * fileFor gives for each URL. Opening the cache sets up that folder: it narrows the folder to 0700
 * and its pictures to 0600, and deletes leftover temporaries named after a picture with a .part
 * suffix. Given a byte bound, opening also evicts by file modification time until the total fits.
 * write and read then keep the bound, least recently used first, and a read refreshes the file's
 * time, so the order of use holds across runs.
 */
#include "media/ImageDiskCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
  // Each test gets its own temporary home, and the cache folder inside it does not exist yet, so
  // the cache must create it.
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
    // The block closes the first cache before the modes are widened, so only opening a new cache
    // can narrow them again.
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
  // One orphan belongs to a picture that was never finished, the other sits beside a finished one;
  // both must be removed.
  for (const fs::path& orphan : orphans) std::ofstream(orphan) << "half a pic";

  ImageDiskCache cache(folder);
  for (const fs::path& orphan : orphans) EXPECT_FALSE(fs::exists(orphan)) << orphan.filename();
  EXPECT_EQ(cache.read("http://host/kept.jpg"), bytesOf("a whole picture"));
  // The orphan of cut is not taken for its picture, so the read misses.
  EXPECT_FALSE(cache.read("http://host/cut.jpg"));
  EXPECT_TRUE(cache.write("http://host/cut.jpg", bytesOf("the whole of it")));
  EXPECT_EQ(cache.read("http://host/cut.jpg"), bytesOf("the whole of it"));
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path());
  std::sort(left.begin(), left.end());
  // After a fresh write of cut the folder holds exactly the two pictures, so that write left no
  // temporary behind; min and max give the sorted order.
  EXPECT_EQ(left, (std::vector<fs::path>{std::min(kept, cut), std::max(kept, cut)}));
}

TEST_F(ImageDiskCacheTest, AFileWhereTheFolderShouldBeMakesEveryReadMissAndEveryWriteFail) {
  // A plain file takes the folder's path, so the cache cannot create its folder there.
  std::ofstream(folder) << "not a folder";
  ImageDiskCache cache(folder);
  EXPECT_FALSE(cache.write("http://host/c.jpg", bytesOf("picture c")));
  EXPECT_FALSE(cache.read("http://host/c.jpg"));
}

// Pictures of `size` bytes under short names.
std::vector<std::uint8_t> pictureOf(std::size_t size, char fill) { return std::vector<std::uint8_t>(size, fill); }

TEST_F(ImageDiskCacheTest, ThePicturesTakeNoMoreThanTheBoundTheLeastRecentlyUsedGoingFirst) {
  // Bound of 100 bytes: a write fits when the total after it, counting the picture's new size in
  // place of its old one, is at most 100.
  ImageDiskCache cache(folder, 100);
  struct Step {
    const char* what;
    const char* url;  // written, or read when `size` is 0
    std::size_t size;
    bool written;
    std::vector<const char*> kept;
    std::size_t bytes;
  };
  // Trace: a at 40 and b at 40 total 80; reading a leaves b least recent, so c's 40 would make 120
  // and b goes; a rewritten at 10 gives 50; d at 50 reaches exactly 100 and fits; e at 101 can
  // never fit, is refused and evicts nothing; f at 100 evicts all three.
  const Step steps[] = {
      {"a", "http://h/a.jpg", 40, true, {"http://h/a.jpg"}, 40},
      {"b", "http://h/b.jpg", 40, true, {"http://h/a.jpg", "http://h/b.jpg"}, 80},
      {"a is read", "http://h/a.jpg", 0, true, {"http://h/a.jpg", "http://h/b.jpg"}, 80},
      {"c takes the room of b", "http://h/c.jpg", 40, true, {"http://h/a.jpg", "http://h/c.jpg"}, 80},
      {"a again, smaller", "http://h/a.jpg", 10, true, {"http://h/a.jpg", "http://h/c.jpg"}, 50},
      {"exactly the bound's rest", "http://h/d.jpg", 50, true, {"http://h/a.jpg", "http://h/c.jpg", "http://h/d.jpg"},
       100},
      {"larger than the bound", "http://h/e.jpg", 101, false,
       {"http://h/a.jpg", "http://h/c.jpg", "http://h/d.jpg"}, 100},
      {"the whole bound", "http://h/f.jpg", 100, true, {"http://h/f.jpg"}, 100},
  };
  const char* all[] = {"http://h/a.jpg", "http://h/b.jpg", "http://h/c.jpg",
                       "http://h/d.jpg", "http://h/e.jpg", "http://h/f.jpg"};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.size == 0) {
      EXPECT_TRUE(cache.read(step.url));
    } else {
      EXPECT_EQ(cache.write(step.url, pictureOf(step.size, 'p')), step.written);
    }
    for (const char* url : all) {
      const bool kept = std::find_if(step.kept.begin(), step.kept.end(),
                                     [&](const char* k) { return std::string(k) == url; }) != step.kept.end();
      EXPECT_EQ(fs::exists(cache.fileFor(url)), kept) << url;
    }
    EXPECT_EQ(cache.bytes(), step.bytes);
  }
  EXPECT_EQ(cache.read("http://h/f.jpg"), pictureOf(100, 'p'));
  EXPECT_FALSE(cache.read("http://h/a.jpg"));
}

TEST_F(ImageDiskCacheTest, TheOrderOfUseHoldsAcrossRunsByTheFilesTimes) {
  {
    ImageDiskCache earlier(folder, 1000);
    for (const char* url : {"http://h/a.jpg", "http://h/b.jpg", "http://h/c.jpg"}) {
      ASSERT_TRUE(earlier.write(url, pictureOf(40, 'p')));
    }
    // Used in the order c, a, b, an hour apart; then b is read once more.
    const auto now = fs::file_time_type::clock::now();
    // Modification times are set directly, b oldest at 4 h, then c at 3 h and a at 2 h; the read
    // of b then moves b's time to now.
    fs::last_write_time(earlier.fileFor("http://h/c.jpg"), now - std::chrono::hours(3));
    fs::last_write_time(earlier.fileFor("http://h/a.jpg"), now - std::chrono::hours(2));
    fs::last_write_time(earlier.fileFor("http://h/b.jpg"), now - std::chrono::hours(4));
    ASSERT_TRUE(earlier.read("http://h/b.jpg"));
    EXPECT_GT(fs::last_write_time(earlier.fileFor("http://h/b.jpg")), now - std::chrono::minutes(1));
  }
  // A smaller bound next time: the least recently used, c, goes at once.
  ImageDiskCache cache(folder, 80);
  // Opening with a bound of 80 removes c alone, taking the total from 120 to 80.
  EXPECT_EQ(cache.bytes(), 80u);
  EXPECT_FALSE(fs::exists(cache.fileFor("http://h/c.jpg")));
  // Reading a leaves b least recent, so the 40 bytes of d push b out.
  EXPECT_TRUE(cache.read("http://h/a.jpg"));
  ASSERT_TRUE(cache.write("http://h/d.jpg", pictureOf(40, 'd')));
  EXPECT_FALSE(fs::exists(cache.fileFor("http://h/b.jpg")));
  EXPECT_TRUE(cache.read("http://h/a.jpg"));
  EXPECT_TRUE(cache.read("http://h/d.jpg"));
}

}  // namespace
}  // namespace platform
