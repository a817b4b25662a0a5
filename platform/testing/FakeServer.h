#pragma once
// A loopback HTTP server for tests: it records every request and answers each
// endpoint path with scripted replies (testing/ServerScript.h), in real time. It
// listens on a free port of 127.0.0.1 (or of another loopback address, to stand for a
// second host), serves on threads of its own and stops when it goes away. For the
// tests of the transport itself, the HTTP client, the fuzz replays and end-to-end runs;
// screen tests get the same scripts played on the virtual clock (ScriptedTransport.h).
//
// httplib drops a request header whose value is empty, so such a header is not seen.

#include <memory>
#include <string>

#include "testing/ServerScript.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace platform {

class FakeServer : public ServerScript {
 public:
  // `host` is a loopback address: "127.0.0.2" stands for another host.
  explicit FakeServer(std::string host = "127.0.0.1");
  ~FakeServer() override;
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  int port() const;
  // "http://HOST:PORT/"
  std::string baseURL() const override;

 private:
  struct State;
  void handle(const httplib::Request& req, httplib::Response& res);

  std::unique_ptr<State> state_;
};

}  // namespace platform
