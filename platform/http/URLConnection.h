#pragma once
// The URL connection: one GET whose reply reaches its delegate piece by piece on the main
// run loop, as it arrives: the head, each piece of the body, then the end or the failure.
// Made for downloads a screen uses before they are complete (audio that plays while it
// loads). After cancel(), or once the connection is gone, the delegate hears nothing more.
//
// A download faster than the main loop does not pile up there: while a few MB of it wait
// to be told, the transfer pauses (nothing more is read off the connection) and goes on
// as the delegate is told, so what it holds in memory is what the delegate keeps.
//
// The delegate is held weakly: a screen that keeps its connection makes no cycle with it.

#include <memory>
#include <string>
#include <string_view>

#include "http/HttpTransport.h"

namespace platform {

class URLConnectionDelegate {
 public:
  virtual ~URLConnectionDelegate() = default;
  virtual void connectionDidReceiveResponse(const HttpHead& head) = 0;
  virtual void connectionDidReceiveData(std::string_view bytes) = 0;
  virtual void connectionDidFinishLoading() = 0;
  virtual void connectionDidFail(const std::string& error) = 0;
};

class URLConnection {
 public:
  // Starts at once; none when the address is not an http or https one.
  static std::unique_ptr<URLConnection> start(const std::string& url, std::weak_ptr<URLConnectionDelegate> delegate);
  ~URLConnection();
  URLConnection(const URLConnection&) = delete;
  URLConnection& operator=(const URLConnection&) = delete;

  void cancel();
  const std::string& url() const { return url_; }

  struct Shared;
  URLConnection(std::string url, std::shared_ptr<Shared> shared);

 private:
  std::string url_;
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<HttpTransport> transport_;  // the one that took the transfer
  TransferId transfer_ = 0;
};

}  // namespace platform
