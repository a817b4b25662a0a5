#pragma once
// The HTTP transport: one libcurl multi handle driven by one network thread, a fresh
// easy handle for every request, and a blocking variant that runs on its caller's
// thread. HTTPS certificates are checked against the system's CA store; a reply
// larger than its request's cap is refused. Redirects are not followed: a 3xx reply comes back
// as it is, so nothing of a request ever goes to an address its caller did not give.

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "http/CurlHandles.h"
#include "http/HttpMessages.h"

namespace platform {

class HttpTransport {
 public:
  // Runs on the network thread; it must hand anything of weight to another thread.
  using Completion = std::function<void(HttpReply reply)>;

  HttpTransport();
  // Drops the requests not yet finished as cancelAll does.
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Thread-safe; returns at once.
  void start(HttpRequest request, Completion done);

  // Drops every request not yet finished; their completions never run and are
  // destroyed on the calling thread. Returns once the network thread has let go.
  void cancelAll();

  // Sends on the calling thread and waits for the reply.
  static HttpReply perform(const HttpRequest& request);

 private:
  struct Transfer;
  struct Cancel;
  void run();

  std::mutex mutex_;
  std::vector<std::pair<HttpRequest, Completion>> incoming_;
  std::vector<std::shared_ptr<Cancel>> cancels_;
  bool stopping_ = false;
  CurlMulti multi_;  // driven only by the network thread; others only wake it
  std::thread thread_;
};

}  // namespace platform
