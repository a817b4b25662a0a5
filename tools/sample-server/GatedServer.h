#pragma once
// The HTTP library's server with its connections let through a request gate: a
// connection reaches one of the workers only once its whole request (head and body)
// has arrived (RequestGate.h), so the workers are never held by a client that is slow
// to say what it wants. A worker reads the request from what the gate read, answers,
// and closes the connection: one request per connection, so no idle keep-alive
// connection holds a worker either, and stopping never waits for one. The gate holds
// bodies on their way up to what the workers could hold, maxBodyBytes each.

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "RequestGate.h"

namespace sampleserver {

class GatedServer : public httplib::Server {
 public:
  GatedServer(std::size_t workers, std::chrono::milliseconds requestTimeout, std::size_t maxBodyBytes);
  ~GatedServer() override;

  // Closes the connections still waiting for their requests, lets the workers finish the
  // requests they hold and joins them. Call it once the server has stopped listening.
  // Idempotent.
  void finish();

 private:
  // Called for each accepted connection on the listening thread: it only admits it.
  bool process_and_close_socket(socket_t sock) override;
  void serve(socket_t sock, std::string received);

  httplib::ThreadPool workers_;
  RequestGate gate_;
  bool finished_ = false;
};

}  // namespace sampleserver
