#include "http/HttpTransport.h"

#include <exception>
#include <mutex>
#include <string>

#include "core/DebugLog.h"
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

}  // namespace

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
