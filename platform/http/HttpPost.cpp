/*
 * Builds a POST request from its arguments and runs it through the shared transport's blocking
 * perform, so the call returns only once that transfer ends.
 */
#include "http/HttpPost.h"

#include "http/HttpTransport.h"

namespace platform {

HttpReply postSynchronously(const std::string& url, HttpBody body, std::chrono::milliseconds timeout,
                            std::vector<std::pair<std::string, std::string>> headers) {
  HttpRequest request;
  request.url = url;
  request.headers = std::move(headers);
  request.body = std::move(body);
  request.timeout = timeout;
  return HttpTransport::shared()->perform(request);
}

}  // namespace platform
