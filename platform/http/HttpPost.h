#pragma once
// A POST that blocks its caller until the reply, the time-out or a failure: for the
// few exchanges that are synchronous by design.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "http/HttpMessages.h"

namespace platform {

// Sends `body` to `url` (http or https; https with the certificate checked) and
// returns the whole reply, whatever its status (a redirect is not followed);
// `received` is false when nothing came back within `timeout`.
HttpReply postSynchronously(const std::string& url, HttpBody body, std::chrono::milliseconds timeout,
                            std::vector<std::pair<std::string, std::string>> headers = {});

}  // namespace platform
