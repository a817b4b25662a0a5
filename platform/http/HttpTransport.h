#pragma once
// The HTTP transport: the one road every request of the process takes. The app's is
// the curl transport (CurlTransport.h), one network thread for the whole process; the
// test driver installs a scripted one that answers on the run loop's virtual clock.
// Owners never make a transport of their own: they ask shared() each time they start
// a transfer, so that what is installed is what they use.
//
// Redirects are never followed: a 3xx reply comes back as it is, so nothing of a
// request ever goes to an address its caller did not give.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "http/HttpMessages.h"

namespace platform {

using TransferId = std::uint64_t;

class HttpTransport {
 public:
  // Runs on the transport's thread (the network thread; the run loop's for the scripted
  // transport): it must hand anything of weight to another thread. A request's onHead
  // and onBody run on that same thread, before its completion.
  using Completion = std::function<void(HttpReply reply)>;

  virtual ~HttpTransport() = default;

  // Thread-safe; returns at once. After stop() the completion is dropped unrun. The
  // request counts as out (requestsOut) until its completion has run or is dropped.
  TransferId start(HttpRequest request, Completion done);
  // Drops one transfer not yet finished (an unknown or finished one: nothing); its
  // completion and readers never run afterwards and are destroyed on the calling thread.
  // Returns once the transport has let go.
  virtual void cancel(TransferId id) = 0;
  // The same for every transfer not yet finished.
  virtual void cancelAll() = 0;
  // Lets a transfer whose reader answered BodyReading::later go on: the reader is offered
  // the piece it left again, on the transport's thread. Thread-safe; returns at once. Call
  // it once the reader has answered `later` (a transfer not paused, unknown or finished:
  // nothing).
  virtual void resume(TransferId id) = 0;
  // Sends on the calling thread and waits for the reply: for the few exchanges that are
  // synchronous by design. The request counts as out while it waits.
  HttpReply perform(const HttpRequest& request);
  // Cancels everything and ends the transport's thread, joined before it returns; later
  // transfers are dropped unrun. For the end of the process; once is enough.
  virtual void stop() = 0;

  // The process's transport: the installed one, else the app's curl transport (made on
  // first use, its thread stopped when the process ends). Thread-safe.
  static std::shared_ptr<HttpTransport> shared();
  // Makes `transport` the process's from now on; none puts the curl transport back.
  // Transfers already started stay with the transport that took them.
  static void install(std::shared_ptr<HttpTransport> transport);
  // The requests still out on any transport of the process, standing ones aside
  // (HttpRequest::standing), oldest first: each by its address's path, without the
  // host or the query ("/Class_getClassList.do"). Thread-safe.
  static std::vector<std::string> requestsOut();

 protected:
  // What start and perform do, without the count.
  virtual TransferId startTransfer(HttpRequest request, Completion done) = 0;
  virtual HttpReply performTransfer(const HttpRequest& request) = 0;
};

}  // namespace platform
