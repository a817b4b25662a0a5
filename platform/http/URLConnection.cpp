#include "http/URLConnection.h"

#include <atomic>
#include <chrono>

#include "core/RunLoop.h"

namespace platform {
namespace {

// A download may take as long as the thing it fetches plays; only a silent server ends it.
constexpr std::chrono::milliseconds kDownloadTimeout = std::chrono::hours(1);
// Media is larger than an API reply; this still keeps a runaway download from filling memory.
constexpr std::size_t kMaxDownloadBytes = 256u << 20;

bool isWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

// What the network thread and the main loop share: whether the delegate may still hear.
struct URLConnection::Shared {
  std::weak_ptr<URLConnectionDelegate> delegate;
  std::atomic<bool> cancelled = false;

  // Runs `tell` on the main loop with the delegate, unless cancelled by then.
  template <typename Tell>
  static void post(const std::shared_ptr<Shared>& shared, Tell tell) {
    RunLoop::main().post([shared, tell = std::move(tell)] {
      if (shared->cancelled) return;
      if (auto delegate = shared->delegate.lock()) tell(*delegate);
    });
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
  request.onBody = [shared = shared_](std::string_view piece) {
    Shared::post(shared, [bytes = std::string(piece)](URLConnectionDelegate& d) { d.connectionDidReceiveData(bytes); });
    return !shared->cancelled;
  };
  transfer_ = transport_->start(std::move(request), [shared = shared_](HttpReply reply) {
    if (reply.received) {
      Shared::post(shared, [](URLConnectionDelegate& d) { d.connectionDidFinishLoading(); });
    } else {
      Shared::post(shared, [error = reply.transportError](URLConnectionDelegate& d) { d.connectionDidFail(error); });
    }
  });
}

URLConnection::~URLConnection() { cancel(); }

void URLConnection::cancel() {
  shared_->cancelled = true;
  transport_->cancel(transfer_);
}

}  // namespace platform
