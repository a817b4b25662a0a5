/*
 * Builds, signs and sends the client's requests and turns each reply into one callback on the
 * user-interface run loop. The public senders hop to the run loop when needed, then fill a request
 * with URL, headers and time-out and hand it to send. send wraps the callbacks in a counted
 * Pending record and starts the transfer. On the network thread the completion decodes the reply
 * with readReply and posts deliver, which picks the callback or, for an expiry, the sign-in road
 * through isLogin.
 */
#include "net/TRWeb.h"

#include <exception>

#include "core/DebugLog.h"
#include "core/MainThread.h"
#include "core/RunLoop.h"
#include "graphics/Jpeg.h"
#include "http/HttpTransport.h"
#include "net/QueryString.h"
#include "net/ReplyEnvelope.h"
#include "net/RequestSignature.h"

namespace {

// Pictures go up as JPEG at this quality, under a PNG name and type the server expects.
constexpr double kUploadQuality = 0.1;

// A user callback that throws is a bug of its screen: it is logged, and the client
// and the run loop go on.
template <class F, class... Args>
void guarded(const char* what, const F& callback, Args&&... args) {
  // An empty callback is skipped, so callers may pass only the callbacks they need.
  if (!callback) return;
  try {
    callback(std::forward<Args>(args)...);
  } catch (const std::exception& e) {
    platform::debugLog(std::string(what) + " threw: " + e.what());
  } catch (...) {
    platform::debugLog(std::string(what) + " threw");
  }
}

// Refuses only CR, LF and NUL; any other byte, including other control characters, passes.
bool safeInHeader(const std::string& value) {
  for (unsigned char c : value) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

}  // namespace

struct TRWeb::Callbacks {
  ReplyCallback success;
  ReplyCallback failure;
  ErrorCallback error;
};

TRWeb& TRWeb::share() {
  // The run loop must outlive the network thread that posts to it, and the transport
  // the client that cancels on it: both are made first, so they go last.
  platform::RunLoop::main();
  platform::HttpTransport::shared();
  static TRWeb client;
  return client;
}

TRWeb::TRWeb() : baseURL_(POND_BASE_URL), positioningURL_(POND_POSITIONING_URL) {}

TRWeb::~TRWeb() = default;

void TRWeb::setHooks(Hooks hooks) {
  platform::assertOnMainThread("TRWeb::setHooks");
  hooks_ = std::move(hooks);
}

void TRWeb::setBaseURL(std::string url) {
  platform::assertOnMainThread("TRWeb::setBaseURL");
  baseURL_ = std::move(url);
}

void TRWeb::setPositioningURL(std::string url) {
  platform::assertOnMainThread("TRWeb::setPositioningURL");
  positioningURL_ = std::move(url);
}

void TRWeb::setTimeouts(std::chrono::milliseconds request, std::chrono::milliseconds upload) {
  platform::assertOnMainThread("TRWeb::setTimeouts");
  requestTimeout_ = request;
  uploadTimeout_ = upload;
}

void TRWeb::stop() {
  platform::assertOnMainThread("TRWeb::stop");
  transfers_.cancelAll();
  // The hooks are cleared, but the URLs, time-outs and expiry flag are kept, unlike in reset.
  hooks_ = {};
}

void TRWeb::reset() {
  platform::assertOnMainThread("TRWeb::reset");
  transfers_.cancelAll();
  hooks_ = {};
  baseURL_ = POND_BASE_URL;
  positioningURL_ = POND_POSITIONING_URL;
  requestTimeout_ = kRequestTimeout;
  uploadTimeout_ = kUploadTimeout;
  // Clearing the flag lets the next expiry run the sign-in road again.
  expired_ = false;
}

std::string TRWeb::get(const std::string& path) const {
  platform::assertOnMainThread("TRWeb::get");
  return baseURL_ + path;
}

std::string TRWeb::get1(const std::string& path) const {
  platform::assertOnMainThread("TRWeb::get1");
  return positioningURL_ + path;
}

std::string TRWeb::getMD5() const {
  platform::assertOnMainThread("TRWeb::getMD5");
  // Each call draws new letters and reads the run loop's clock; the signature is also written to
  // the debug log.
  std::string sign = net::signatureFor(net::drawSignatureLetters(), platform::RunLoop::main().now());
  platform::debugLog("sign " + sign);
  return sign;
}

std::vector<std::pair<std::string, std::string>> TRWeb::headers(bool withSession) const {
  platform::assertOnMainThread("TRWeb::headers");
  std::vector<std::pair<std::string, std::string>> out;
  // The sessionId hook is asked only when a session is wanted and the hook is set; an empty string
  // passes the check and is sent.
  if (withSession && hooks_.sessionId) {
    if (auto session = hooks_.sessionId()) {
      if (safeInHeader(*session)) {
        out.emplace_back("sessionId", *session);
      } else {
        platform::debugLog("sessionId holds a line break; header left out");
      }
    }
  }
  // Every request, the synchronous one included, carries a fresh "sign" header, placed after any
  // sessionId.
  out.emplace_back("sign", getMD5());
  return out;
}

void TRWeb::sendURL(const std::string& endpoint, const Params& params, Screen screen, ReplyCallback success,
                    ReplyCallback failure, ErrorCallback error) {
  // From another thread the call re-enters itself on the run loop, where it then takes the branch
  // below.
  if (!platform::RunLoop::main().isLoopThread()) {
    // The posted call takes over the screen and the callbacks, so that whatever they
    // hold is let go on the user-interface thread.
    platform::RunLoop::main().post([this, endpoint, params, screen = std::move(screen), success = std::move(success),
                                    failure = std::move(failure), error = std::move(error)] {
      sendURL(endpoint, params, screen, success, failure, error);
    });
    return;
  }
  platform::HttpRequest request;
  request.url = get(endpoint);
  std::string query = net::encodeParameters(params);
  // The '?' is added only for a non-empty query, so a call without parameters sends the bare
  // endpoint URL.
  if (!query.empty()) request.url += "?" + query;
  request.headers = headers(true);
  request.timeout = requestTimeout_;
  send(std::move(request), net::Envelope::main, screen, {std::move(success), std::move(failure), std::move(error)});
}

void TRWeb::sendURLPOST(const std::string& action, const Params& params, Screen screen, ReplyCallback success,
                        ReplyCallback failure, ErrorCallback error) {
  if (!platform::RunLoop::main().isLoopThread()) {
    platform::RunLoop::main().post([this, action, params, screen = std::move(screen), success = std::move(success),
                                    failure = std::move(failure), error = std::move(error)] {
      sendURLPOST(action, params, screen, success, failure, error);
    });
    return;
  }
  platform::HttpRequest request;
  request.url = get1(action);
  // The parameters go in the body, encoded the same way as a GET query, without a '?'.
  request.body = platform::HttpBody{"application/x-www-form-urlencoded", net::encodeParameters(params)};
  request.headers = headers(true);
  request.timeout = requestTimeout_;
  // The screen is passed on, but deliver reads it only for an expiry, which the positioning
  // envelope never yields.
  send(std::move(request), net::Envelope::positioning, screen,
       {std::move(success), std::move(failure), std::move(error)});
}

void TRWeb::sendPicURL(const std::string& endpoint, const std::vector<platform::Bitmap>& images, Screen screen,
                       ReplyCallback success, ReplyCallback failure, ErrorCallback error) {
  if (!platform::RunLoop::main().isLoopThread()) {
    platform::RunLoop::main().post([this, endpoint, images, screen = std::move(screen), success = std::move(success),
                                    failure = std::move(failure), error = std::move(error)] {
      sendPicURL(endpoint, images, screen, success, failure, error);
    });
    return;
  }
  Callbacks callbacks{std::move(success), std::move(failure), std::move(error)};
  std::vector<platform::MultipartFile> parts;
  for (const auto& image : images) {
    // Pictures are encoded one by one; the first one that fails ends the call, and the parts
    // already encoded are dropped.
    auto jpeg = platform::encodeJpeg(image, kUploadQuality);
    if (!jpeg) {
      net::ReplyOutcome refused;
      refused.problem = "a picture could not be encoded";
      // The refusal is posted rather than delivered at once, so its error callback, like every
      // reply's, runs from the run loop after sendPicURL has returned; the outcome's kind defaults
      // to transportError.
      platform::RunLoop::main().post([this, refused = std::move(refused), callbacks = std::move(callbacks)] {
        deliver(refused, {}, callbacks);
      });
      return;
    }
    parts.push_back(platform::MultipartFile{"1", "1.png", "image/png", std::move(*jpeg)});
  }
  platform::HttpRequest request;
  request.url = get(endpoint);
  request.multipart = std::move(parts);
  request.headers = headers(true);
  // Uploads use the longer upload time-out instead of the request time-out.
  request.timeout = uploadTimeout_;
  send(std::move(request), net::Envelope::main, screen, std::move(callbacks));
}

void TRWeb::send(platform::HttpRequest request, net::Envelope envelope, const Screen& screen, Callbacks callbacks) {
  platform::assertOnMainThread("TRWeb::send");
  // Counted in repliesAwaited() from when it is made until it is let go.
  struct Pending {
    Pending(std::string url, net::Envelope envelope, const Screen& screen, Callbacks callbacks,
            std::shared_ptr<std::atomic<std::size_t>> awaited)
        : url(std::move(url)), envelope(envelope), screen(screen), callbacks(std::move(callbacks)),
          awaited(std::move(awaited)) {
      // The counter is shared, so it stays valid even if the Pending outlives this client.
      ++*this->awaited;
    }
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() { --*awaited; }

    std::string url;
    net::Envelope envelope;
    // Kept weak, so a screen closed while its request is in flight is not kept alive; isLogin then
    // gets a null screen.
    std::weak_ptr<platform::ViewController> screen;
    Callbacks callbacks;
    std::shared_ptr<std::atomic<std::size_t>> awaited;
  };
  // The reply size limit is set here for all three asynchronous senders.
  request.maxReplyBytes = kMaxReplyBytes;
  auto pending = std::make_shared<Pending>(request.url, envelope, screen, std::move(callbacks), awaited_);
  // The lambda is mutable so it can move its copy of pending into the posted task; the Pending
  // then counts itself out once that task is destroyed after deliver has run.
  transfers_.start(std::move(request), [this, pending](net::RawReply reply) mutable {
    // Decoding runs here, off the user-interface thread; the callbacks run on it.
    // The pending request moves into the posted task so that whatever its callbacks
    // hold is let go on the user-interface thread.
    if (platform::debugLogEnabled()) {
      // The line is built only when debug logging is on, since it copies the whole body.
      platform::debugLog("reply " + pending->url + ": " + (reply.received ? reply.body : reply.transportError));
    }
    auto outcome = std::make_shared<net::ReplyOutcome>(net::readReply(reply, pending->envelope));
    platform::RunLoop::main().post([this, pending = std::move(pending), outcome] {
      deliver(*outcome, pending->screen, pending->callbacks);
    });
  });
}

void TRWeb::deliver(const net::ReplyOutcome& outcome, const std::weak_ptr<platform::ViewController>& screen,
                    const Callbacks& callbacks) {
  platform::assertOnMainThread("TRWeb::deliver");
  switch (outcome.kind) {
    case net::ReplyKind::expired:
      // An expiry calls none of the request's callbacks: the HUD is hidden and the sign-in road
      // runs, at most once until expired_ is cleared.
      guarded("HUD hide", hooks_.hideHud);
      isLogin(screen.lock(), outcome.message);
      return;
    case net::ReplyKind::success:
      // Any reply that is not an expiry, a transport error included, clears the flag, so a later
      // expiry runs the sign-in road again.
      expired_ = false;
      guarded("success callback", callbacks.success, outcome.root, outcome.message, outcome.code);
      return;
    case net::ReplyKind::failure:
      expired_ = false;
      guarded("failure callback", callbacks.failure, outcome.root, outcome.message, outcome.code);
      return;
    case net::ReplyKind::transportError:
      platform::debugLog("request failed: " + outcome.problem);
      expired_ = false;
      guarded("error callback", callbacks.error);
      return;
  }
}

void TRWeb::isLogin(Screen screen, const std::optional<std::string>& message) {
  platform::assertOnMainThread("TRWeb::isLogin");
  // A second expiry before any other reply returns here, so several requests that all expire bring
  // the sign-in screen back only once.
  if (expired_) return;
  expired_ = true;
  guarded("sign-in road", hooks_.backToSignIn, std::move(screen), message);
}

void TRWeb::sendURLsynchronous(const std::string& url, ReplyCallback success, ReplyCallback failure,
                               ErrorCallback error) {
  platform::assertOnMainThread("TRWeb::sendURLsynchronous");
  platform::HttpRequest request;
  request.url = url;
  // No sessionId header: headers(false) adds only the sign.
  request.headers = headers(false);
  request.timeout = requestTimeout_;
  request.maxReplyBytes = kMaxReplyBytes;
  // Blocks the user-interface thread while it waits for the reply; expired_ is neither read nor
  // changed on this path.
  net::RawReply reply = platform::HttpTransport::shared()->perform(request);
  platform::debugLog("reply " + url + ": " + (reply.received ? reply.body : reply.transportError));
  net::ReplyOutcome outcome = net::readReply(reply, net::Envelope::synchronous);
  switch (outcome.kind) {
    case net::ReplyKind::success:
      guarded("success callback", success, outcome.root, outcome.message, outcome.code);
      return;
    case net::ReplyKind::failure:
    // readReply gives expired only for the main envelope, so this case is never reached with the
    // synchronous one and only joins failure.
    case net::ReplyKind::expired:
      guarded("failure callback", failure, outcome.root, outcome.message, outcome.code);
      return;
    case net::ReplyKind::transportError:
      platform::debugLog("request failed: " + outcome.problem);
      guarded("error callback", error);
      return;
  }
}
