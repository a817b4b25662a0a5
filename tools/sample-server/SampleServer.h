#pragma once
// The sample server on loopback: GET "/<Endpoint>.do" with the parameters in the
// query and the session in the "sessionId" header; every answer is the JSON
// envelope under the content type "application/json", status 200. The positioning
// server's actions answer under "/User/" (Positioning.h), the movies of the media
// folder under "/media/" (MediaFolder.h), the instant-messaging kit's message relay
// under "/relay/" (MessageRelay.h).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "MessageRelay.h"
#include "SampleData.h"
#include "SampleService.h"

namespace sampleserver {

class GatedServer;

// What keeps a client from taking the server over. A connection takes a worker only
// once its whole request has arrived (RequestGate.h): a request not whole within
// requestTimeout of connecting, however its head or body trickles in, is answered 408
// and closed, a head over 64 KB 431, a body longer than maxBodyBytes 413 (read and
// thrown away as it comes, never held), a body whose length is not given up front (any
// transfer coding) 411, and none of them ever held a worker. A connection that sends,
// or takes, nothing for its time-out is closed; and the workers far outnumber what the
// relay's waiting polls (RelayLimits::waitingPolls) hold, so the others are still
// answered. The queue of connections not yet accepted holds listenBacklog: a phone opens
// one connection per picture of a page at once, and a connection the kernel finds no
// room for is only tried again a second later.
struct ServerLimits {
  std::size_t maxBodyBytes = 20 * 1024 * 1024;
  std::chrono::milliseconds requestTimeout{std::chrono::seconds(10)};
  std::chrono::seconds readTimeout{5};
  std::chrono::seconds writeTimeout{5};
  std::size_t workers = 32;
  int listenBacklog = 1024;
  RelayLimits relay;
};

class SampleServer {
 public:
  // With `log`, one line per request: the endpoint and the reply's resultCode.
  explicit SampleServer(SampleData data, std::ostream* log = nullptr, ServerLimits limits = {});
  ~SampleServer();
  SampleServer(const SampleServer&) = delete;
  SampleServer& operator=(const SampleServer&) = delete;

  // The folder whose movies "/media/NAME" hands out; none are until it is set. Set it
  // before start().
  void serveMovies(std::filesystem::path folder) { moviesFolder_ = std::move(folder); }

  // Binds 127.0.0.1 at `port` (0: a free one), starts answering on threads of its
  // own and returns the port bound. Throws std::runtime_error when it cannot bind.
  int start(int port);
  // Stops listening, finishes the requests in progress and joins the threads.
  void stop();

 private:
  void logLine(const std::string& endpoint, int resultCode);
  void addRelayRoutes();
  // Makes the bound socket's queue of connections not yet accepted hold `backlog`.
  void widenBacklog(int backlog);

  MessageRelay relay_;  // made from the data before the service takes it
  SampleService service_;
  std::filesystem::path moviesFolder_;
  std::ostream* log_;
  std::mutex logMutex_;
  std::unique_ptr<GatedServer> server_;
  const int listenBacklog_;
  std::atomic<int> listeningSocket_{-1};
  std::atomic<bool> listenReturned_{false};
  std::thread thread_;
};

}  // namespace sampleserver
