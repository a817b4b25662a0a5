/*
 * Answers each view's image request from the memory cache first. On a miss it checks the disk
 * cache on a worker, and failing that decodes an HTTP fetch on a worker; results come back on the
 * main run loop. waiting_ maps each address in progress to the views wanting it, so only the first
 * request starts work, and deliver removes the entry whether or not a picture came. Callbacks hold
 * the loader weakly and do nothing once it is gone.
 */
#include "media/ImageLoader.h"

#include <exception>
#include <span>
#include <stdexcept>

#include "controllers/Application.h"
#include "core/DebugLog.h"
#include "core/RunLoop.h"
#include "media/PictureSize.h"
#include "views/ImageView.h"

namespace platform {

namespace {

// On a worker thread: the picture the bytes make for `url`, if they make one.
std::optional<Image> pictureFrom(const std::string& url, std::span<const std::uint8_t> bytes) {
  try {
    // Any exception from the size parser is logged and treated as no picture.
    if (auto size = pictureSize(bytes)) return Image{url, *size};
  } catch (const std::exception& e) {
    debugLog("image " + url + " could not be read: " + e.what());
  }
  return std::nullopt;
}

}  // namespace

ImageLoader::ImageLoader(std::filesystem::path cacheFolder, std::size_t memoryBytes)
    : disk_(std::move(cacheFolder)), memory_(memoryBytes) {}

ImageLoader::~ImageLoader() = default;

std::shared_ptr<ImageLoader> ImageLoader::installInDocuments() {
  const auto& documents = Application::shared().documentsPath();
  if (documents.empty()) throw std::logic_error("the image loader needs the documents folder to be set first");
  auto loader = std::make_shared<ImageLoader>(documents / kCacheFolderName);
  ImageLoading::install(loader);
  return loader;
}

std::shared_ptr<ImageLoader> ImageLoader::current() {
  return std::dynamic_pointer_cast<ImageLoader>(ImageLoading::installed());
}

void ImageLoader::loadImage(const std::weak_ptr<ImageView>& weakView, const std::string& url) {
  auto view = weakView.lock();
  // Every request is recorded, even with a dead view or an empty address; at 1000 entries the
  // oldest goes first.
  if (requests_.size() == kRecordedRequests) requests_.pop_front();
  requests_.push_back({weakView, url, view ? view->placeholderImage() : std::nullopt});
  if (!view || url.empty()) return;
  if (auto cached = memory_.use(url)) {
    view->setImage(*cached);
    return;
  }
  auto [waiting, first] = waiting_.try_emplace(url);
  waiting->second.push_back(weakView);
  if (first) lookUpDisk(url);
}

void ImageLoader::lookUpDisk(const std::string& url) {
  // The raw disk pointer stays valid because the destructor waits for the workers before disk_ is
  // destroyed.
  workers_.async([disk = &disk_, url, self = weak_from_this()] {
    std::optional<Image> image;
    if (auto bytes = disk->read(url)) image = pictureFrom(url, *bytes);
    RunLoop::main().post([self, url, image] {
      auto loader = self.lock();
      if (!loader) return;
      if (image) {
        loader->deliver(url, image);
      } else {
        loader->fetch(url);
      }
    });
  });
}

void ImageLoader::fetch(const std::string& url) {
  HttpRequest request;
  request.url = url;
  request.timeout = kFetchTimeout;
  transfers_.start(std::move(request), [workers = &workers_, disk = &disk_, url, self = weak_from_this()](
                                          HttpReply reply) {
    workers->async([disk, url, self, reply = std::move(reply)] {
      std::optional<Image> image;
      if (reply.received && reply.status >= 200 && reply.status <= 299) {
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(reply.body.data()),
                                            reply.body.size());
        image = pictureFrom(url, bytes);
        // Only a 2xx reply that decodes as a picture is written to disk; a failed write is logged
        // and the picture is still delivered.
        if (image && !disk->write(url, bytes)) debugLog("image " + url + " could not be kept on disk");
      } else {
        debugLog("image " + url + " not fetched: " +
                 (reply.received ? "status " + std::to_string(reply.status) : reply.transportError));
      }
      RunLoop::main().post([self, url, image] {
        if (auto loader = self.lock()) loader->deliver(url, image);
      });
    });
  });
}

void ImageLoader::deliver(const std::string& url, const std::optional<Image>& image) {
  // Kept in memory even when no view is waiting any more.
  if (image) memory_.keep(url, *image);
  auto waiting = waiting_.extract(url);
  // The entry is removed on failure too, so the next request for the address starts afresh. An
  // empty handle means nobody was waiting.
  if (waiting.empty() || !image) return;
  for (const auto& weakView : waiting.mapped()) {
    auto view = weakView.lock();
    // A view given another address meanwhile is skipped.
    if (view && view->imageURL() == url) view->setImage(*image);
  }
}

}  // namespace platform
