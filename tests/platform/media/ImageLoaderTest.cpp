/*
 * Checks how image bytes are measured and how the loader fetches, caches and shows remote
 * pictures. Each fixture test installs a loader in the documents folder. It attaches
 * placeholder-backed image views to addresses on the driver's scripted server, then runs the
 * driver until the loader is idle before reading what each view shows. Results are checked in
 * three places: the memory cache, the disk cache file for each address, and the server's request
 * counts. Pictures are real JPEG encodings, or PNG headers built by hand, so their sizes are
 * known.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/Jpeg.h"
#include "media/ImageLoader.h"
#include "media/PictureSize.h"
#include "testing/Driver.h"
#include "views/ImageView.h"

namespace platform {

// Found by gtest through argument-dependent lookup, so a failed comparison of Image values prints
// the name and size instead of raw bytes.
void PrintTo(const Image& image, std::ostream* out) {
  *out << "Image{" << image.name << ", " << image.size.width << "x" << image.size.height << "}";
}

namespace {

using namespace std::chrono_literals;
using testing::Driver;

std::string jpegOf(int width, int height) {
  // Encodes an actual bitmap, so the loader sees a decodable JPEG of exactly these dimensions. The
  // same arguments give bytes of the same length, which later size checks rely on.
  auto bytes = encodeJpeg(Bitmap(width, height), 0.9);
  return {bytes->begin(), bytes->end()};
}

// A PNG's signature and IHDR chunk (CRC not checked); nothing after it.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // Chunk length 13 followed by the chunk type, which puts the width at offset 16 and the height
  // at offset 20 of the result.
  png += std::string("\0\0\0\x0dIHDR", 8);
  for (std::uint32_t v : {width, height}) {
    // Big-endian, most significant byte first, as PNG stores both dimensions.
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
  }
  // The five remaining IHDR fields and a dummy checksum, for 33 bytes in all.
  png += std::string("\x08\x06\0\0\0", 5) + "CRC!";
  return png;
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  // A view over the string's own storage, valid only while that string lives; each case's string
  // outlives the call it feeds.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(PictureSizeTest, JpegsAreDecodedAndPngsReadFromTheirHeader) {
  std::string jpeg = jpegOf(40, 30);
  struct Case {
    std::string name;
    std::string bytes;
    std::optional<Size> size;
  };
  // Only the bytes decide. The truncated JPEG must fail to decode, while the PNG sizes come from
  // the header alone. Cutting the PNG at 22 bytes keeps 2 of the 4 height bytes (offsets 20 and
  // 21), so no size can be read. Widths of 0 or 2^31 and above count as no size.
  for (const Case& c : {Case{"jpeg", jpeg, Size{40, 30}},
                        Case{"truncated jpeg", jpeg.substr(0, jpeg.size() / 2), std::nullopt},
                        Case{"png", pngHeader(300, 200), Size{300, 200}},
                        Case{"png without height", pngHeader(300, 200).substr(0, 22), std::nullopt},
                        Case{"png of width 0", pngHeader(0, 200), std::nullopt},
                        Case{"png over 2^31", pngHeader(0x80000000u, 1), std::nullopt},
                        Case{"gif", "GIF89a\x01\0\x01\0", std::nullopt},
                        Case{"html", "<html>not found</html>", std::nullopt},
                        Case{"nothing", "", std::nullopt}}) {
    EXPECT_EQ(pictureSize(bytesOf(c.bytes)), c.size) << c.name;
  }
}

class ImageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { loader = ImageLoader::installInDocuments(); }

  // Plain concatenation, so callers pass paths without a leading slash.
  std::string url(const std::string& path) { return driver.server().baseURL() + path; }
  // Returns the only strong reference; the loader's request log holds the view weakly, so dropping
  // the result lets the view go.
  std::shared_ptr<ImageView> viewFor(const std::string& address) {
    auto view = std::make_shared<ImageView>();
    view->setImageURL(address, placeholder);
    return view;
  }
  // Asks whichever loader is current, not the member, so it also waits for a loader installed
  // later in a test. An ASSERT here only leaves this helper, not the test.
  void waitUntilIdle() { ASSERT_TRUE(driver.runUntil([] { return ImageLoader::current()->isIdle(); })); }

  Driver driver;
  std::shared_ptr<ImageLoader> loader;
  std::optional<Image> placeholder = Image::named("touxiang2");
};

TEST_F(ImageLoaderTest, FetchesShowsAndKeepsThePictureInMemoryAndOnDisk) {
  driver.server().reply("/face/1.jpg", ScriptedReply::text(jpegOf(40, 30), "image/jpeg"));
  auto view = viewFor(url("face/1.jpg"));
  // Placement is synchronous; the fetch only finishes inside the driver's run loop.
  EXPECT_EQ(view->image(), placeholder) << "the placeholder shows until the bytes are in";

  waitUntilIdle();
  EXPECT_EQ(view->image(), (Image{url("face/1.jpg"), {40, 30}}));
  // The disk copy is the reply's bytes as received, not a re-encoding.
  EXPECT_EQ(std::filesystem::file_size(loader->diskCache().fileFor(url("face/1.jpg"))), jpegOf(40, 30).size());
  EXPECT_EQ(loader->diskCache().folder(), driver.documentsPath() / "ImageCache");

  auto second = viewFor(url("face/1.jpg"));
  EXPECT_EQ(second->image(), (Image{url("face/1.jpg"), {40, 30}})) << "from memory, at once";
  // The second view was served from memory, so the server saw one request.
  EXPECT_EQ(driver.server().requestCount(), 1u);

  // Every setImageURL is logged, cache hits included, with the view it came from.
  ASSERT_EQ(loader->requests().size(), 2u);
  EXPECT_EQ(loader->requests()[0].url, url("face/1.jpg"));
  EXPECT_EQ(loader->requests()[0].placeholder, placeholder);
  EXPECT_EQ(loader->requests()[0].view.lock(), view);
  EXPECT_EQ(loader->requests()[1].view.lock(), second);
}

TEST_F(ImageLoaderTest, TheDiskCacheServesANewLoaderWithoutAFetch) {
  driver.server().reply("/face/2.png", ScriptedReply::text(pngHeader(120, 90), "image/png"));
  viewFor(url("face/2.png"));
  waitUntilIdle();
  // From here a fetch would fail, so the later picture can only come from disk.
  driver.server().reply("/face/2.png", ScriptedReply::error(404));

  // The new loader starts with an empty memory cache over the same folder; the member still points
  // at the old one.
  ImageLoader::installInDocuments();
  auto view = viewFor(url("face/2.png"));
  // Even a disk hit is read asynchronously, so the placeholder shows first.
  EXPECT_EQ(view->image(), placeholder);
  waitUntilIdle();
  EXPECT_EQ(view->image(), (Image{url("face/2.png"), {120, 90}}));
  EXPECT_EQ(driver.server().requestCount(), 1u);
}

TEST_F(ImageLoaderTest, AFailedFetchLeavesThePlaceholderAndIsTriedAgainNextTime) {
  // Replies are used one per request in order: an error status with a valid JPEG body, a dropped
  // connection, an HTML page, a cut-off JPEG, and finally a good one.
  driver.server().replies("/bad.jpg", {ScriptedReply::error(404, jpegOf(8, 8)), ScriptedReply::dropped(),
                                       ScriptedReply::text("<html>oops</html>", "text/html"),
                                       ScriptedReply::text(jpegOf(8, 8).substr(0, 100), "image/jpeg"),
                                       ScriptedReply::text(jpegOf(8, 8), "image/jpeg")});
  // Each failure caches nothing in memory or on disk, so the next view asks again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    auto view = viewFor(url("bad.jpg"));
    waitUntilIdle();
    EXPECT_EQ(view->image(), placeholder) << "attempt " << attempt;
    EXPECT_FALSE(loader->cachedImage(url("bad.jpg")));
    EXPECT_FALSE(std::filesystem::exists(loader->diskCache().fileFor(url("bad.jpg"))));
  }
  auto view = viewFor(url("bad.jpg"));
  waitUntilIdle();
  EXPECT_EQ(view->image(), (Image{url("bad.jpg"), {8, 8}}));
  EXPECT_EQ(driver.server().requestCount(), 5u);
}

TEST_F(ImageLoaderTest, ALateReplyDoesNotOverwriteTheAddressAViewWasGivenSince) {
  // Two views ask for the slow address; the first is then moved to the fast one, whose reply lands
  // while the slow one is still pending.
  driver.server().reply("/slow.jpg", ScriptedReply::text(jpegOf(16, 16), "image/jpeg").after(300ms));
  driver.server().reply("/fast.jpg", ScriptedReply::text(jpegOf(32, 8), "image/jpeg"));
  auto view = viewFor(url("slow.jpg"));
  auto stillWaiting = viewFor(url("slow.jpg"));
  view->setImageURL(url("fast.jpg"), placeholder);
  waitUntilIdle();

  // The late slow reply still reaches the view that kept asking for it, but not the one moved
  // away.
  EXPECT_EQ(stillWaiting->image(), (Image{url("slow.jpg"), {16, 16}})) << "the slow reply did arrive";
  EXPECT_EQ(view->image(), (Image{url("fast.jpg"), {32, 8}}));
  EXPECT_EQ(driver.server().requestsTo("/slow.jpg").size(), 1u) << "one fetch serves both views";
}

TEST_F(ImageLoaderTest, ADamagedDiskFileIsFetchedAgainAndReplaced) {
  driver.server().reply("/face/3.jpg", ScriptedReply::text(jpegOf(20, 10), "image/jpeg"));
  // A damaged file sits where the cache would look before anything is asked for.
  std::ofstream(loader->diskCache().fileFor(url("face/3.jpg")), std::ios::binary) << "half a pict";
  auto view = viewFor(url("face/3.jpg"));
  waitUntilIdle();
  EXPECT_EQ(view->image(), (Image{url("face/3.jpg"), {20, 10}}));
  // The good reply replaced the damaged file.
  EXPECT_EQ(std::filesystem::file_size(loader->diskCache().fileFor(url("face/3.jpg"))), jpegOf(20, 10).size());
}

TEST_F(ImageLoaderTest, MemoryKeepsTheRecentlyUsedWithinItsBoundAndTheDiskServesTheRest) {
  // Room for two pictures of 40 × 30 (4,800 bytes each).
  loader = std::make_shared<ImageLoader>(driver.documentsPath() / ImageLoader::kCacheFolderName, 2 * 4800);
  // Makes this bounded loader the current one, which the views and waitUntilIdle use.
  ImageLoading::install(loader);
  for (const char* name : {"/a.jpg", "/b.jpg", "/c.jpg"}) {
    driver.server().reply(name, ScriptedReply::text(jpegOf(40, 30), "image/jpeg"));
  }
  driver.server().reply("/big.jpg", ScriptedReply::text(jpegOf(60, 50), "image/jpeg"));
  auto show = [&](const std::string& path) {
    auto view = viewFor(url(path));
    waitUntilIdle();
    EXPECT_TRUE(view->image() && view->image()->name == url(path)) << path << " is shown";
    return view;
  };
  using Addresses = std::vector<std::string>;

  show("a.jpg");
  show("b.jpg");
  // A hit through use moves a ahead of b, so b is the least recent when c arrives.
  EXPECT_EQ(viewFor(url("a.jpg"))->image(), (Image{url("a.jpg"), {40, 30}})) << "from memory, and now the most recent";
  show("c.jpg");
  // Three pictures of 4,800 bytes exceed the 9,600 bound, so the least recent goes.
  EXPECT_EQ(loader->memoryCache().addresses(), (Addresses{url("c.jpg"), url("a.jpg")})) << "b went, not a";

  auto again = viewFor(url("b.jpg"));
  EXPECT_EQ(again->image(), placeholder) << "not in memory any more";
  waitUntilIdle();
  EXPECT_EQ(again->image(), (Image{url("b.jpg"), {40, 30}}));
  EXPECT_EQ(driver.server().requestsTo("/b.jpg").size(), 1u) << "read from disk";
  // Reading b back into memory pushed out a, then the least recent.
  EXPECT_EQ(loader->memoryCache().addresses(), (Addresses{url("b.jpg"), url("c.jpg")}));

  // 60 × 50 × 4 = 12,000 bytes, more than the 9,600 bound.
  EXPECT_EQ(show("big.jpg")->image()->size, (Size{60, 50})) << "larger than the whole bound: shown";
  EXPECT_FALSE(loader->cachedImage(url("big.jpg"))) << "but not kept";
  EXPECT_EQ(loader->memoryCache().addresses(), (Addresses{url("b.jpg"), url("c.jpg")}));
  EXPECT_LE(loader->memoryCache().bytes(), 2u * 4800u);
}

TEST_F(ImageLoaderTest, AnEmptyAddressOrAViewGoneAskForNothing) {
  // An empty address shows the placeholder and starts no work, so the loader is idle at once.
  auto view = viewFor("");
  EXPECT_EQ(view->image(), placeholder);
  EXPECT_TRUE(loader->isIdle());

  driver.server().reply("/x.jpg", ScriptedReply::text(jpegOf(4, 4), "image/jpeg").after(100ms));
  // The only reference is a temporary, so the view is gone before the reply arrives 100 ms later.
  viewFor(url("x.jpg"));  // dropped at once
  waitUntilIdle();
  // The empty address and x.jpg are both logged.
  EXPECT_EQ(loader->requests().size(), 2u);
  EXPECT_TRUE(loader->cachedImage(url("x.jpg"))) << "the picture is kept for the next view all the same";
}

}  // namespace
}  // namespace platform
