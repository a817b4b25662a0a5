#pragma once
// For transports: how a transfer's completion is run.

#include "http/HttpTransport.h"

namespace platform {

// Runs `done` with `reply`; what it throws is a bug of its owner, logged and never let
// through the transport's thread.
void runCompletion(HttpTransport::Completion& done, HttpReply reply);

}  // namespace platform
