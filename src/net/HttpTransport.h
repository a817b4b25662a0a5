#pragma once
// The HTTP transport under the server client: one libcurl multi handle driven by one
// network thread, a fresh easy handle for every request, and a blocking variant for
// the one request that runs on its caller's thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/CurlHandles.h"
#include "net/ReplyEnvelope.h"

namespace net {

struct MultipartFile {
  std::string name;
  std::string filename;
  std::string contentType;
  std::vector<std::uint8_t> bytes;
};

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // an empty value is sent as an empty header
  // A POST with an "application/x-www-form-urlencoded" body.
  std::optional<std::string> formBody;
  // A multipart POST (also when it holds no part).
  std::optional<std::vector<MultipartFile>> multipart;
  std::chrono::milliseconds timeout{8000};
};

class HttpTransport {
 public:
  // Runs on the network thread; it must hand anything of weight to another thread.
  using Completion = std::function<void(RawReply reply)>;

  HttpTransport();
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Thread-safe; returns at once.
  void start(HttpRequest request, Completion done);

  // Drops every request not yet finished; their completions never run and are
  // destroyed on the calling thread. Returns once the network thread has let go.
  void cancelAll();

  // Sends on the calling thread and waits for the reply.
  static RawReply perform(const HttpRequest& request);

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

}  // namespace net
