/*
 * Checks the byte-bounded memory cache of pictures. Each picture costs 4 bytes a pixel. The cache
 * drops the least recently used pictures until a new one fits, and it skips any picture whose cost
 * exceeds the bound or cannot be computed. Only use refreshes a picture's place; peek does not.
 * After every step the test also checks that the byte count equals the sum of the kept costs and
 * never passes the capacity.
 */
#include "media/ImageMemoryCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

using Addresses = std::vector<std::string>;

// A picture of `width` × `height` pixels named `url`: 4 bytes a pixel.
Image picture(const std::string& url, double width, double height) { return Image{url, {width, height}}; }

TEST(ImageMemoryCacheTest, TheLeastRecentlyUsedGoFirstAndTheBoundHolds) {
  // 400 bytes: four pictures of 5 × 5.
  ImageMemoryCache cache(400);
  struct Step {
    const char* what;
    std::function<void()> act;
    Addresses kept;  // the most recently used first
  };
  // Costs: 5 × 5 is 100, 10 × 5 is 200 (pushing out d and a), 4 × 5 is 80, 11 × 10 is 440 and 21 ×
  // 5 is 420 (both over 400), and 10 × 10 is exactly 400. Keeping an address again replaces its
  // older picture even when the new one is refused.
  const std::vector<Step> steps = {
      {"four fill it", [&] { for (const char* url : {"a", "b", "c", "d"}) cache.keep(url, picture(url, 5, 5)); },
       {"d", "c", "b", "a"}},
      {"a use refreshes a", [&] { EXPECT_TRUE(cache.use("a")); }, {"a", "d", "c", "b"}},
      {"a miss changes nothing", [&] { EXPECT_FALSE(cache.use("x")); }, {"a", "d", "c", "b"}},
      {"the fifth pushes out the least recent", [&] { cache.keep("e", picture("e", 5, 5)); }, {"e", "a", "d", "c"}},
      {"a peek is no use", [&] { EXPECT_TRUE(cache.peek("c")); }, {"e", "a", "d", "c"}},
      {"so c goes next", [&] { cache.keep("f", picture("f", 5, 5)); }, {"f", "e", "a", "d"}},
      {"a double one takes two places", [&] { cache.keep("g", picture("g", 10, 5)); }, {"g", "f", "e"}},
      {"kept again: replaced and most recent", [&] { cache.keep("e", picture("e", 4, 5)); }, {"e", "g", "f"}},
      {"one larger than the bound is not kept", [&] { cache.keep("h", picture("h", 11, 10)); }, {"e", "g", "f"}},
      {"nor its address's older picture", [&] { cache.keep("f", picture("f", 21, 5)); }, {"e", "g"}},
      {"the whole bound in one", [&] { cache.keep("i", picture("i", 10, 10)); }, {"i"}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(cache.addresses(), step.kept) << step.what;
    std::size_t bytes = 0;
    // Recomputes the total from what is kept; peek is used so the recency order is left as it is.
    for (const std::string& url : cache.addresses()) bytes += ImageMemoryCache::costOf(*cache.peek(url));
    EXPECT_EQ(cache.bytes(), bytes) << step.what;
    EXPECT_LE(cache.bytes(), cache.capacity()) << step.what;
  }
  EXPECT_EQ(cache.use("i"), picture("i", 10, 10));
}

TEST(ImageMemoryCacheTest, ASizeNoPictureCouldHaveIsNeverKept) {
  // Half the largest size_t, so a refusal below comes from the size itself, not from lack of room.
  ImageMemoryCache cache(std::numeric_limits<std::size_t>::max() / 2);
  for (const Size& size : {Size{2147483647.0, 2147483647.0}, Size{std::numeric_limits<double>::infinity(), 1},
                           Size{std::nan(""), 1}, Size{1e300, 1e300}}) {
    // Reuses one address each time; the zero byte count shows that no earlier refused picture
    // lingers.
    cache.keep("x", Image{"x", size});
    EXPECT_FALSE(cache.peek("x")) << size.width << " x " << size.height;
    EXPECT_EQ(cache.bytes(), 0u);
  }
}

}  // namespace
}  // namespace platform
