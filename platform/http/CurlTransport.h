#pragma once
// The curl transport: one libcurl multi handle driven by one network thread, a fresh
// easy handle for every transfer, and a blocking variant that runs on its caller's
// thread. HTTPS certificates are checked against the system's CA store; a reply larger
// than its request's cap is refused.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "http/CurlHandles.h"
#include "http/HttpTransport.h"

namespace platform {

class CurlTransport : public HttpTransport {
 public:
  CurlTransport();
  // Stops as stop() does.
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void cancel(TransferId id) override;
  void cancelAll() override;
  void resume(TransferId id) override;
  void stop() override;

 protected:
  TransferId startTransfer(HttpRequest request, Completion done) override;
  HttpReply performTransfer(const HttpRequest& request) override;

 private:
  struct Transfer;
  struct Incoming;
  struct Cancel;
  void run();
  void drop(std::optional<TransferId> which);

  std::atomic<TransferId> nextId_ = 1;
  std::mutex mutex_;
  std::vector<Incoming> incoming_;
  std::vector<std::shared_ptr<Cancel>> cancels_;
  std::vector<TransferId> resumes_;
  bool stopping_ = false;
  bool stopped_ = false;
  CurlMulti multi_;  // driven only by the network thread; others only wake it
  std::thread thread_;
};

}  // namespace platform
