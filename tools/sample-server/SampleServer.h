#pragma once
// The sample server on loopback: GET "/<Endpoint>.do" with the parameters in the
// query and the session in the "sessionId" header; every answer is the JSON
// envelope under the content type "application/json", status 200.

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "SampleData.h"
#include "SampleService.h"

namespace httplib {
class Server;
}

namespace sampleserver {

class SampleServer {
 public:
  // With `log`, one line per request: the endpoint and the reply's resultCode.
  explicit SampleServer(SampleData data, std::ostream* log = nullptr);
  ~SampleServer();
  SampleServer(const SampleServer&) = delete;
  SampleServer& operator=(const SampleServer&) = delete;

  // Binds 127.0.0.1 at `port` (0: a free one), starts answering on threads of its
  // own and returns the port bound. Throws std::runtime_error when it cannot bind.
  int start(int port);
  // Stops listening, finishes the requests in progress and joins the threads.
  void stop();

 private:
  void logLine(const std::string& endpoint, int resultCode);

  SampleService service_;
  std::ostream* log_;
  std::mutex logMutex_;
  std::unique_ptr<httplib::Server> server_;
  std::atomic<bool> listenReturned_{false};
  std::thread thread_;
};

}  // namespace sampleserver
