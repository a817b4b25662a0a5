#pragma once
// The image loader: fetches web pictures for image views. An image view given an
// address shows its placeholder and asks the loader, which answers from its memory
// cache at once, else from its disk cache, else fetches the address over HTTP on the
// network thread. The picture shown is an Image named by the address, sized from the
// picture's bytes (see PictureSize.h). A failed fetch (no reply, a status outside
// 2xx, bytes that are no picture) leaves the placeholder and is not remembered, so
// the next request tries again. Only pictures go into the caches.
//
// One fetch serves every view waiting for the same address. A reply reaches a view
// only while the view still shows that address: a late reply for a view that has
// been given another address meanwhile changes nothing.
//
// The loader lives on the user-interface thread (make, use and drop it there) and is
// owned by a std::shared_ptr; everything it hands to views runs on the run loop.
// Decoding and disk work run on two threads of its own. Dropping it drops the fetches
// in flight and waits for its disk work, so it writes nothing afterwards. The memory
// cache is bounded by bytes, the least recently used going first (ImageMemoryCache.h);
// a picture it does not keep is still shown, and read from disk when asked again. The
// disk cache is bounded by bytes in the same way (ImageDiskCache.h).

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TaskQueues.h"
#include "http/OwnTransfers.h"
#include "media/ImageDiskCache.h"
#include "media/ImageMemoryCache.h"
#include "views/Image.h"
#include "views/ImageLoading.h"

namespace platform {

class ImageView;

// What a view asked for, in the order asked.
struct ImageLoadRequest {
  std::weak_ptr<ImageView> view;
  std::string url;
  std::optional<Image> placeholder;
};

class ImageLoader : public ImageLoading, public std::enable_shared_from_this<ImageLoader> {
 public:
  static constexpr std::chrono::milliseconds kFetchTimeout{15000};
  static constexpr const char* kCacheFolderName = "ImageCache";
  static constexpr std::size_t kRecordedRequests = 1000;

  static constexpr std::size_t kDefaultMemoryBytes = 64 * 1024 * 1024;

  // Keeps its disk cache in `cacheFolder`, made when missing, and at most
  // `memoryBytes` of pictures in memory.
  explicit ImageLoader(std::filesystem::path cacheFolder, std::size_t memoryBytes = kDefaultMemoryBytes);
  ~ImageLoader() override;

  // Makes a loader over the documents folder's "ImageCache" and installs it as the
  // process's loader. Throws std::logic_error when no documents folder is set.
  static std::shared_ptr<ImageLoader> installInDocuments();
  // The installed loader when it is an ImageLoader.
  static std::shared_ptr<ImageLoader> current();

  void loadImage(const std::weak_ptr<ImageView>& view, const std::string& url) override;

  // The latest kRecordedRequests requests, oldest first.
  const std::deque<ImageLoadRequest>& requests() const { return requests_; }
  // True when no address is being looked up on disk or fetched.
  bool isIdle() const { return waiting_.empty(); }
  // The memory cache's picture for `url`; asking does not count as a use.
  std::optional<Image> cachedImage(const std::string& url) const { return memory_.peek(url); }
  const ImageMemoryCache& memoryCache() const { return memory_; }
  const ImageDiskCache& diskCache() const { return disk_; }

 private:
  void lookUpDisk(const std::string& url);
  void fetch(const std::string& url);
  void deliver(const std::string& url, const std::optional<Image>& image);

  // Declared in this order so that its transfers go first (no completion runs after
  // them), then the workers finish their jobs, which use the disk cache.
  ImageDiskCache disk_;
  ImageMemoryCache memory_;
  std::map<std::string, std::vector<std::weak_ptr<ImageView>>> waiting_;
  std::deque<ImageLoadRequest> requests_;
  TaskThreads workers_{2};
  OwnTransfers transfers_;
};

}  // namespace platform
