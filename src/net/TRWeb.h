#pragma once
// The app's one road to its servers. Every request is signed, sent on the network
// thread, and answered with exactly one of its three callbacks on the user-interface
// run loop (none when the server reports an expired sign-in: then the road back to
// the sign-in screen runs instead, once per expiry).
//
// Threads: sendURL, sendURLPOST and sendPicURL may be called from any thread. Called
// on the user-interface thread they build the request at once; from another thread
// the whole call (screen and callbacks included) is posted to the user-interface run
// loop first, so the session, the URLs and the hooks are only ever read there, and
// whatever the callbacks hold is let go there. Everything else is called on the
// user-interface thread (debug builds abort when it is not).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "core/JsonLimits.h"
#include "graphics/Bitmap.h"
#include "http/OwnTransfers.h"

namespace platform {
class ViewController;
}  // namespace platform

namespace net {
struct ReplyOutcome;
enum class Envelope;
}  // namespace net

class TRWeb {
 public:
  using Params = std::map<std::string, std::string>;
  using Screen = std::shared_ptr<platform::ViewController>;
  // root is null when the reply has none (replies are cleaned of nulls, so a null
  // root never stands for a value).
  using ReplyCallback =
      std::function<void(const platform::Json& root, const std::optional<std::string>& message, std::int32_t code)>;
  using ErrorCallback = std::function<void()>;

  // How the app plugs in; each may be left empty.
  struct Hooks {
    // The session's sessionId, read on the user-interface thread as a request is built;
    // none (or a value holding a line break, which would forge headers) leaves the
    // "sessionId" header out; "" is sent as an empty header.
    std::function<std::optional<std::string>()> sessionId;
    // Hides the shared HUD with animation.
    std::function<void()> hideHud;
    // Brings the sign-in screen back over `screen` and shows `message` as a toast.
    std::function<void(Screen screen, std::optional<std::string> message)> backToSignIn;
  };

  static constexpr std::chrono::milliseconds kRequestTimeout{8000};
  static constexpr std::chrono::milliseconds kUploadTimeout{20000};
  // A reply from either server larger than this is a transport error; no real one
  // comes near, and a larger one would be held whole and may be saved.
  static constexpr std::size_t kMaxReplyBytes = platform::kMaxJsonReplyBytes;

  static TRWeb& share();

  // GET to the main server: the base URL, the endpoint, the query. Any thread.
  void sendURL(const std::string& endpoint, const Params& params, Screen screen, ReplyCallback success,
               ReplyCallback failure, ErrorCallback error);
  // POST of a form to the positioning server; `screen` is not used. Any thread.
  void sendURLPOST(const std::string& action, const Params& params, Screen screen, ReplyCallback success,
                   ReplyCallback failure, ErrorCallback error);
  // Multipart POST to the main server: one part per picture, JPEG at quality 0.1.
  // A picture that cannot be encoded (an empty image) sends nothing and gives error.
  // Any thread; the pictures are encoded on the user-interface thread.
  void sendPicURL(const std::string& endpoint, const std::vector<platform::Bitmap>& images, Screen screen,
                  ReplyCallback success, ReplyCallback failure, ErrorCallback error);
  // GET of `url` exactly as given (the caller escapes its values), blocking the
  // user-interface thread; the callback runs before it returns. Only "sign" is sent,
  // and -1 is an ordinary failure.
  void sendURLsynchronous(const std::string& url, ReplyCallback success, ReplyCallback failure, ErrorCallback error);

  // The main base URL followed by `path`; get1: the positioning base URL.
  std::string get(const std::string& path) const;
  std::string get1(const std::string& path) const;

  // A fresh request signature, on the run loop's clock.
  std::string getMD5() const;

  // The road back to the sign-in screen for an expired sign-in: once until the next
  // reply that does not report the expiry.
  void isLogin(Screen screen, const std::optional<std::string>& message);

  void setHooks(Hooks hooks);
  // The build's constants until set (the app's command line, tests' fake server).
  void setBaseURL(std::string url);
  void setPositioningURL(std::string url);
  const std::string& baseURL() const { return baseURL_; }
  const std::string& positioningURL() const { return positioningURL_; }
  // Tests shorten the time-outs.
  void setTimeouts(std::chrono::milliseconds request, std::chrono::milliseconds upload);
  // True while the sign-in screen has been brought back for an expiry and no reply has come since.
  bool isExpired() const { return expired_; }
  // Requests sent (and not dropped by reset) whose callback has not run yet: a test
  // waits for this to reach 0 to know that even a reply the app ignores has come in.
  std::size_t repliesAwaited() const { return awaited_->load(); }
  // At the end of the process: drops every request in flight without calling back
  // (their callbacks are destroyed here, on the user-interface thread) and forgets the
  // hooks, which reach the application's delegate.
  void stop();
  // For tests: drops every request in flight without calling back, and forgets the
  // hooks, the expiry, the URLs and the time-outs set. Requests go through the process's
  // transport (http/HttpTransport.h), so the dropping reaches only the ones this client
  // sent.
  void reset();

 private:
  struct Callbacks;

  TRWeb();
  ~TRWeb();
  std::vector<std::pair<std::string, std::string>> headers(bool withSession) const;
  void send(platform::HttpRequest request, net::Envelope envelope, const Screen& screen, Callbacks callbacks);
  void deliver(const net::ReplyOutcome& outcome, const std::weak_ptr<platform::ViewController>& screen,
               const Callbacks& callbacks);

  platform::OwnTransfers transfers_;
  Hooks hooks_;
  std::string baseURL_;
  std::string positioningURL_;
  std::chrono::milliseconds requestTimeout_ = kRequestTimeout;
  std::chrono::milliseconds uploadTimeout_ = kUploadTimeout;
  bool expired_ = false;
  // Shared with each request in flight, which counts itself out when it is let go.
  std::shared_ptr<std::atomic<std::size_t>> awaited_ = std::make_shared<std::atomic<std::size_t>>(0);
};
