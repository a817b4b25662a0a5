#include "http/HttpTransport.h"

#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <string>

#include "core/DebugLog.h"
#include "core/NeverDestroyed.h"
#include "core/RunLoop.h"
#include "http/CurlTransport.h"
#include "http/TransferCompletion.h"

namespace platform {
namespace {

struct Installed {
  std::mutex mutex;
  std::shared_ptr<HttpTransport> transport;
  std::shared_ptr<HttpTransport> curl;
};

Installed& installed() {
  // The run loop the completions post to outlives the network thread: made first, it goes last.
  RunLoop::main();
  static Installed slot;
  return slot;
}

// The requests still out, each by a number of its own, oldest first. Reached by a
// transport's thread however late it drops a completion.
struct Out {
  std::mutex mutex;
  std::uint64_t next = 1;
  std::map<std::uint64_t, std::string> paths;
};

Out& out() {
  static NeverDestroyed<Out> out;
  return out.get();
}

// "http://host:8080/a/Class_getClassList.do?x=1" -> "/a/Class_getClassList.do".
std::string pathOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  const std::size_t start = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
  if (start == std::string::npos) return "/";
  return url.substr(start, url.find_first_of("?#", start) - start);
}

// A request out from when it is made until it goes (its completion has run or is dropped).
class RequestOut {
 public:
  explicit RequestOut(const std::string& url) {
    std::lock_guard lock(out().mutex);
    key_ = out().next++;
    out().paths.emplace(key_, pathOf(url));
  }
  ~RequestOut() {
    std::lock_guard lock(out().mutex);
    out().paths.erase(key_);
  }
  RequestOut(const RequestOut&) = delete;
  RequestOut& operator=(const RequestOut&) = delete;

 private:
  std::uint64_t key_ = 0;
};

}  // namespace

TransferId HttpTransport::start(HttpRequest request, Completion done) {
  if (request.standing) return startTransfer(std::move(request), std::move(done));
  auto counted = std::make_shared<RequestOut>(request.url);
  return startTransfer(std::move(request), [counted = std::move(counted), done = std::move(done)](HttpReply reply) mutable {
    // Struck out once the completion has run, what it handed on already on its way.
    runCompletion(done, std::move(reply));
    counted.reset();
  });
}

HttpReply HttpTransport::perform(const HttpRequest& request) {
  if (request.standing) return performTransfer(request);
  RequestOut counted(request.url);
  return performTransfer(request);
}

std::vector<std::string> HttpTransport::requestsOut() {
  std::lock_guard lock(out().mutex);
  std::vector<std::string> paths;
  for (const auto& [key, path] : out().paths) paths.push_back(path);
  return paths;
}

std::shared_ptr<HttpTransport> HttpTransport::shared() {
  Installed& slot = installed();
  std::lock_guard lock(slot.mutex);
  if (slot.transport) return slot.transport;
  if (!slot.curl) slot.curl = std::make_shared<CurlTransport>();
  return slot.curl;
}

void runCompletion(HttpTransport::Completion& done, HttpReply reply) {
  try {
    if (done) done(std::move(reply));
  } catch (const std::exception& e) {
    debugLog(std::string("request completion threw: ") + e.what());
  } catch (...) {
    debugLog("request completion threw");
  }
}

void HttpTransport::install(std::shared_ptr<HttpTransport> transport) {
  Installed& slot = installed();
  std::lock_guard lock(slot.mutex);
  slot.transport = std::move(transport);
}

}  // namespace platform
