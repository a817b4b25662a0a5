#include "http/URLConnection.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

#include "core/RunLoop.h"

namespace platform {
namespace {

// A download may take as long as the thing it fetches plays; only a silent server ends it.
constexpr std::chrono::milliseconds kDownloadTimeout = std::chrono::hours(1);
// Media is larger than an API reply; this still keeps a runaway download from filling memory.
constexpr std::size_t kMaxDownloadBytes = 256u << 20;
// A download arrives faster than a busy main loop tells it: past this many bytes posted and
// not yet told, the transfer pauses, and it goes on once no more than kResumeAtBytes wait.
constexpr std::size_t kMostBytesWaiting = 4u << 20;
constexpr std::size_t kResumeAtBytes = 1u << 20;

bool isWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

// What the network thread and the main loop share: whether the delegate may still hear,
// and how much of the body waits on the main loop.
struct URLConnection::Shared {
  std::weak_ptr<URLConnectionDelegate> delegate;
  std::atomic<bool> cancelled = false;

  std::mutex mutex;
  std::size_t bytesWaiting = 0;
  bool paused = false;
  std::weak_ptr<HttpTransport> transport;
  std::optional<TransferId> transfer;  // none until the transport has taken it

  // Runs `tell` on the main loop with the delegate, unless cancelled by then.
  template <typename Tell>
  static void post(const std::shared_ptr<Shared>& shared, Tell tell) {
    RunLoop::main().post([shared, tell = std::move(tell)] {
      if (shared->cancelled) return;
      if (auto delegate = shared->delegate.lock()) tell(*delegate);
    });
  }

  // On the network thread: takes `piece` for the main loop, unless too much waits there.
  static BodyReading take(const std::shared_ptr<Shared>& shared, std::string_view piece) {
    {
      std::lock_guard lock(shared->mutex);
      if (shared->bytesWaiting >= kMostBytesWaiting) {
        shared->paused = true;
        return BodyReading::later;
      }
      shared->bytesWaiting += piece.size();
    }
    const std::size_t size = piece.size();
    RunLoop::main().post([shared, bytes = std::string(piece), size] {
      shared->leftTheQueue(size);
      if (shared->cancelled) return;
      if (auto delegate = shared->delegate.lock()) delegate->connectionDidReceiveData(bytes);
    });
    return shared->cancelled ? BodyReading::stop : BodyReading::taken;
  }

  // `bytes` no longer wait; resumes a paused transfer once little enough does.
  void leftTheQueue(std::size_t bytes) {
    std::shared_ptr<HttpTransport> resuming;
    TransferId id = 0;
    {
      std::lock_guard lock(mutex);
      bytesWaiting -= bytes;
      if (!paused || bytesWaiting > kResumeAtBytes || !transfer) return;
      paused = false;
      resuming = transport.lock();
      id = *transfer;
    }
    if (resuming) resuming->resume(id);
  }
};

std::unique_ptr<URLConnection> URLConnection::start(const std::string& url,
                                                    std::weak_ptr<URLConnectionDelegate> delegate) {
  if (!isWebAddress(url)) return nullptr;
  auto shared = std::make_shared<Shared>();
  shared->delegate = std::move(delegate);
  return std::make_unique<URLConnection>(url, std::move(shared));
}

URLConnection::URLConnection(std::string url, std::shared_ptr<Shared> shared)
    : url_(std::move(url)), shared_(std::move(shared)), transport_(HttpTransport::shared()) {
  HttpRequest request;
  request.url = url_;
  request.timeout = kDownloadTimeout;
  request.maxReplyBytes = kMaxDownloadBytes;
  request.onHead = [shared = shared_](const HttpHead& head) {
    Shared::post(shared, [head](URLConnectionDelegate& d) { d.connectionDidReceiveResponse(head); });
  };
  request.onBody = [shared = shared_](std::string_view piece) { return Shared::take(shared, piece); };
  shared_->transport = transport_;
  transfer_ = transport_->start(std::move(request), [shared = shared_](HttpReply reply) {
    if (reply.received) {
      Shared::post(shared, [](URLConnectionDelegate& d) { d.connectionDidFinishLoading(); });
    } else {
      Shared::post(shared, [error = reply.transportError](URLConnectionDelegate& d) { d.connectionDidFail(error); });
    }
  });
  {
    std::lock_guard lock(shared_->mutex);
    shared_->transfer = transfer_;
  }
  // The main loop may have taken in what waited before the transfer was known.
  shared_->leftTheQueue(0);
}

URLConnection::~URLConnection() { cancel(); }

void URLConnection::cancel() {
  shared_->cancelled = true;
  transport_->cancel(transfer_);
}

}  // namespace platform
