/*
 * Plays the ServerScript replies as in-process transfers on the run loop's virtual clock.
 * startTransfer records the request, takes its reply at once and works out when and whether it
 * fails. It keeps a Transfer under mutex_, and scheduleLocked gives that transfer a timer only
 * while open() outnumbers close(). Each timer runs runStep, which moves the transfer through its
 * stage (fail, answer, held, rest). finish removes the transfer and runs its completion outside
 * the lock. resume, endHolds, cancel and open reset or set timers, and performTransfer answers the
 * same scripts at once, without the clock.
 */
#include "testing/ScriptedTransport.h"

#include <strings.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/RunLoop.h"
#include "http/TransferCompletion.h"

namespace platform {
namespace {

// The one fixed boundary used both in the recorded multipart body and in its Content-Type header.
constexpr const char* kBoundary = "scripted-transport-boundary";
constexpr const char* kCut = "the server closed the connection in the middle of the reply";
constexpr const char* kReaderStopped = "the reader stopped the download";
// A streamed body reaches its reader in pieces of this size, as a connection hands it over.
constexpr std::size_t kPieceBytes = 16 * 1024;

std::string originOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  return url.substr(0, url.find('/', scheme + 3));
}

bool isWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

// Case-insensitive, so "Application/X-WWW-Form-Urlencoded; charset=UTF-8" still counts as a form
// body.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// The request as the server would have read it off the wire.
RecordedRequest recordOf(const HttpRequest& request, const std::string& origin) {
  RecordedRequest record;
  // The method is derived from the request's content: any multipart or plain body makes it POST,
  // and nothing else does.
  record.method = request.multipart || request.body ? "POST" : "GET";
  std::string target = request.url.substr(origin.size());
  if (target.empty() || target.front() != '/') target.insert(0, "/");
  // The target is split at the first '?' only. A trailing "?" still sets hasQuery, with an empty
  // rawQuery.
  const std::size_t question = target.find('?');
  record.path = target.substr(0, question);
  if (question != std::string::npos) {
    record.hasQuery = true;
    record.rawQuery = target.substr(question + 1);
    record.query = decodeForm(record.rawQuery);
  }
  record.headers = request.headers;
  // The multipart body is written as it would cross the wire: boundary line, disposition, part
  // type, bytes, then the closing "--boundary--". Each part is also kept apart in parts.
  if (request.multipart) {
    record.headers.emplace_back("Content-Type", std::string("multipart/form-data; boundary=") + kBoundary);
    for (const auto& file : *request.multipart) {
      std::string bytes(file.bytes.begin(), file.bytes.end());
      record.body += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + file.name +
                     "\"; filename=\"" + file.filename + "\"\r\nContent-Type: " + file.contentType + "\r\n\r\n" +
                     bytes + "\r\n";
      record.parts.push_back(RecordedPart{file.name, file.filename, file.contentType, std::move(bytes)});
    }
    record.body += std::string("--") + kBoundary + "--\r\n";
  } else if (request.body) {
    record.headers.emplace_back("Content-Type", request.body->contentType);
    record.body = request.body->bytes;
    // Only an urlencoded body is decoded into form fields. Other bodies stay raw in body.
    if (startsWithNoCase(request.body->contentType, "application/x-www-form-urlencoded")) {
      record.form = decodeForm(record.body);
    }
  }
  return record;
}

std::string timedOut(const HttpRequest& request) {
  return "timed out after " + std::to_string(request.timeout.count()) + " ms";
}

// What a reply does to its request, from the moment the request starts.
struct Plan {
  Millis at = 0;       // when the answer (or the error) comes
  std::string error;   // none: the answer comes
};

// The checks run in a fixed order. A delay at or past the time-out wins over a dropped connection
// or an oversized body, and fails at the time-out itself: with a time-out of 1000 and a delay of
// 1000, the request times out at 1000. The size check uses the whole body, even when part of it is
// held.
Plan planFor(const ScriptedReply& reply, const HttpRequest& request) {
  const Millis timeout = request.timeout.count();
  const Millis delay = reply.delay.count();
  if (delay >= timeout) return {timeout, timedOut(request)};
  if (reply.dropConnection) return {delay, "the server closed the connection without answering"};
  if (reply.body.size() > request.maxReplyBytes) {
    return {delay, "the reply is larger than " + std::to_string(request.maxReplyBytes) + " bytes"};
  }
  return {delay, ""};
}

// Where a held body stops until the held replies are released.
std::size_t holdOf(const ScriptedReply& reply) {
  return std::min(reply.holdAfter.value_or(reply.body.size()), reply.body.size());
}

// The Content-Type the reply goes out with.
std::optional<std::string> contentTypeOf(const ScriptedReply& reply) {
  // A chunked reply with no type of its own keeps none. Otherwise a held body defaults to
  // application/octet-stream, any other non-empty body to text/plain, and an empty one to no type.
  if (reply.contentType || reply.chunked) return reply.contentType;
  if (reply.holdAfter) return "application/octet-stream";
  if (!reply.body.empty()) return "text/plain";
  return std::nullopt;
}

HttpHead headOf(const ScriptedReply& reply) {
  HttpHead head;
  head.status = reply.status;
  head.headers = reply.headers;
  if (auto type = contentTypeOf(reply)) head.headers.emplace_back("Content-Type", *type);
  // A chunked head carries neither a Content-Length header nor a contentLength.
  if (!reply.chunked) {
    head.headers.emplace_back("Content-Length", std::to_string(reply.body.size()));
    head.contentLength = reply.body.size();
  }
  return head;
}

// The body is passed separately because a streamed transfer has already handed it to its reader
// and completes with "".
HttpReply receivedReply(const ScriptedReply& reply, std::string body) {
  HttpReply received;
  received.received = true;
  received.status = reply.status;
  received.contentType = contentTypeOf(reply);
  received.body = std::move(body);
  return received;
}

HttpReply failedReply(std::string error) {
  HttpReply failed;
  failed.transportError = std::move(error);
  return failed;
}

}  // namespace

// One started request and where it stands: stage says what its next timer does, and dueAt says
// when.
struct ScriptedTransport::Transfer {
  enum class Stage { fail, answer, held, rest };

  HttpRequest request;
  Completion done;
  ScriptedReply reply;
  Millis startedAt = 0;
  Stage stage = Stage::answer;
  Millis dueAt = 0;
  std::string error;  // for Stage::fail
  // Set while a timer is pending. runStep clears it first, and scheduleLocked adds no second timer
  // while it is set.
  std::optional<TimerId> timer;
  bool headTold = false;
  std::size_t bodyTaken = 0;  // of a streamed body, what its reader has taken
  // Its reader answered `later`: the stage goes on when resumed, or times out.
  bool paused = false;
};

ScriptedTransport::ScriptedTransport(std::string baseURL) : baseURL_(std::move(baseURL)) {}

ScriptedTransport::~ScriptedTransport() { stop(); }

// The request is recorded, and its reply taken from the scripts, right at the start, even while
// the network is closed. Only the delivery waits for a timer.
TransferId ScriptedTransport::startTransfer(HttpRequest request, Completion done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->startedAt = RunLoop::main().now();
  transfer->dueAt = transfer->startedAt;
  if (!isWebAddress(request.url)) {
    transfer->stage = Transfer::Stage::fail;
    transfer->error = "the request could not be made";
  } else if (originOf(request.url) != originOf(baseURL_)) {
    transfer->stage = Transfer::Stage::fail;
    transfer->error = "could not connect to " + originOf(request.url);
  } else {
    transfer->reply = answer(recordOf(request, originOf(baseURL_)));
    const Plan plan = planFor(transfer->reply, request);
    transfer->dueAt += plan.at;
    if (!plan.error.empty()) {
      transfer->stage = Transfer::Stage::fail;
      transfer->error = plan.error;
    }
  }
  transfer->request = std::move(request);
  transfer->done = std::move(done);

  std::unique_lock lock(mutex_);
  const TransferId id = nextId_++;
  // Unlocking before the return lets the unscheduled transfer, and its completion with it, be
  // destroyed outside the lock. The completion never runs.
  if (stopped_) {
    lock.unlock();
    return id;  // dropped unrun, here
  }
  auto [it, added] = transfers_.emplace(id, std::move(transfer));
  scheduleLocked(id, *it->second);
  return id;
}

// With the network closed, nothing is scheduled. open() schedules the transfer later, and by then
// dueAt may already have passed, so the delay can be zero or less.
void ScriptedTransport::scheduleLocked(TransferId id, Transfer& transfer) {
  if (openDepth_ == 0 || transfer.timer) return;
  transfer.timer = RunLoop::main().scheduleUnlisted(transfer.dueAt - RunLoop::main().now(),
                                                    [this, id] { runStep(id); });
}

void ScriptedTransport::runStep(TransferId id) {
  std::unique_lock lock(mutex_);
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  Transfer& transfer = *it->second;
  transfer.timer.reset();
  const std::size_t hold = holdOf(transfer.reply);
  // A streamed transfer gives its body to onBody and completes with an empty body.
  const bool streaming = static_cast<bool>(transfer.request.onBody);
  // finish leaves the lock released, so each caller returns right after it.
  auto finish = [&](HttpReply reply) {
    auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    std::unique_ptr<Transfer> done = std::move(found->second);
    transfers_.erase(found);
    lock.unlock();
    runCompletion(done->done, std::move(reply));
  };
  // Hands the streamed body up to `end` in pieces; true when all of it was taken and the
  // transfer goes on. A reader may cancel from inside: it is called with copies, and the
  // transfer looked up again after each piece.
  auto handUpTo = [&](std::size_t end) {
    // Each round hands over at most 16 KiB: a hold of 40000 goes as 16384, 16384 and 7232. A
    // `later` answer leaves bodyTaken where it was, so the same piece is offered again after
    // resume(). The deadline is counted from the start of the request, not from the pause.
    for (;;) {
      auto found = transfers_.find(id);
      if (found == transfers_.end()) return false;
      Transfer& current = *found->second;
      if (!streaming || current.bodyTaken >= end) return true;
      const std::string piece =
          current.reply.body.substr(current.bodyTaken, std::min(kPieceBytes, end - current.bodyTaken));
      auto onBody = current.request.onBody;
      lock.unlock();
      const BodyReading reading = onBody(piece);
      lock.lock();
      found = transfers_.find(id);
      if (found == transfers_.end()) return false;
      Transfer& again = *found->second;
      switch (reading) {
        case BodyReading::taken:
          again.bodyTaken += piece.size();
          break;
        case BodyReading::later:
          again.paused = true;
          again.dueAt = again.startedAt + again.request.timeout.count();
          scheduleLocked(id, again);
          return false;
        case BodyReading::stop:
          finish(failedReply(kReaderStopped));
          return false;
      }
    }
  };
  auto stillThere = [&] { return transfers_.count(id) != 0; };

  // resume() cancels the deadline timer, so a timer that fires while the transfer is paused has
  // reached that deadline.
  if (transfer.paused) {
    finish(failedReply(timedOut(transfer.request)));
    return;
  }
  switch (transfer.stage) {
    case Transfer::Stage::fail:
      finish(failedReply(transfer.error));
      return;
    case Transfer::Stage::answer: {
      // headTold keeps onHead to a single call when the answer stage runs again after a resume.
      if (streaming && transfer.request.onHead && !transfer.headTold) {
        transfer.headTold = true;
        auto onHead = transfer.request.onHead;
        const HttpHead head = headOf(transfer.reply);
        lock.unlock();
        onHead(head);
        lock.lock();
        if (!stillThere()) return;
      }
      if (!handUpTo(hold)) return;
      // handUpTo returned true, so the transfer is still in the map.
      Transfer& again = *transfers_.at(id);
      const ScriptedReply& reply = again.reply;
      // Part of the body is still held. If the held replies are already cut or released, the
      // transfer moves on at its unchanged, already reached dueAt, so its next timer fires
      // straight away. Otherwise it waits in held until its time-out, unless endHolds moves it
      // first.
      if (hold < reply.body.size()) {
        if (heldRepliesCut()) {
          again.stage = Transfer::Stage::fail;
          again.error = kCut;
        } else if (heldRepliesReleased()) {
          again.stage = Transfer::Stage::rest;
        } else {
          again.stage = Transfer::Stage::held;
          again.dueAt = again.startedAt + again.request.timeout.count();
        }
        scheduleLocked(id, again);
        return;
      }
      finish(receivedReply(reply, streaming ? "" : reply.body));
      return;
    }
    // endHolds cancels this timer when it ends the hold, so reaching here means the time-out came
    // first.
    case Transfer::Stage::held:
      finish(failedReply(timedOut(transfer.request)));
      return;
    case Transfer::Stage::rest: {
      // bodyTaken already stands at the hold, so this hands over only the rest.
      if (!handUpTo(transfer.reply.body.size())) return;
      const ScriptedReply& reply = transfers_.at(id)->reply;
      finish(receivedReply(reply, streaming ? "" : reply.body));
      return;
    }
  }
}

// Only a paused transfer is resumed. It becomes due now and runs its stage again. While the
// network is closed, it gets its timer from open().
void ScriptedTransport::resume(TransferId id) {
  std::lock_guard lock(mutex_);
  auto it = transfers_.find(id);
  if (it == transfers_.end() || !it->second->paused) return;
  Transfer& transfer = *it->second;
  transfer.paused = false;
  transfer.dueAt = RunLoop::main().now();
  if (transfer.timer) RunLoop::main().cancel(*transfer.timer);
  transfer.timer.reset();
  scheduleLocked(id, transfer);
}

void ScriptedTransport::heldRepliesWereReleased() { endHolds(false); }

void ScriptedTransport::heldRepliesWereCut() { endHolds(true); }

// Only transfers already waiting in held are moved here. One still handing over its first bytes
// reads heldRepliesCut or heldRepliesReleased when it reaches the hold.
void ScriptedTransport::endHolds(bool cut) {
  std::lock_guard lock(mutex_);
  for (auto& [id, transfer] : transfers_) {
    if (transfer->stage != Transfer::Stage::held) continue;
    transfer->stage = cut ? Transfer::Stage::fail : Transfer::Stage::rest;
    if (cut) transfer->error = kCut;
    transfer->dueAt = RunLoop::main().now();
    if (transfer->timer) RunLoop::main().cancel(*transfer->timer);
    transfer->timer.reset();
    scheduleLocked(id, *transfer);
  }
}

// open() and close() nest as a counter. Opening schedules every transfer that has no timer yet,
// including those started while the network was closed.
void ScriptedTransport::open() {
  std::lock_guard lock(mutex_);
  ++openDepth_;
  for (auto& [id, transfer] : transfers_) scheduleLocked(id, *transfer);
}

// Closing stops only new scheduling: timers already set still fire. A close without a matching
// open is ignored.
void ScriptedTransport::close() {
  std::lock_guard lock(mutex_);
  if (openDepth_ > 0) --openDepth_;
}

// Only transfers with a pending timer count, so transfers started while the network was closed are
// not included.
std::optional<Millis> ScriptedTransport::nextDelivery() const {
  std::lock_guard lock(mutex_);
  std::optional<Millis> next;
  for (const auto& [id, transfer] : transfers_) {
    if (!transfer->timer) continue;
    if (auto at = RunLoop::main().fireDate(*transfer->timer); at && (!next || *at < *next)) next = at;
  }
  return next;
}

// An unknown or finished id is ignored. A cancelled transfer's completion never runs.
void ScriptedTransport::cancel(TransferId id) {
  std::unique_ptr<Transfer> dropped;  // goes after the lock, on this thread
  std::lock_guard lock(mutex_);
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  dropped = std::move(it->second);
  transfers_.erase(it);
  if (dropped->timer) RunLoop::main().cancel(*dropped->timer);
}

void ScriptedTransport::cancelAll() {
  std::map<TransferId, std::unique_ptr<Transfer>> dropped;  // goes after the lock, on this thread
  std::lock_guard lock(mutex_);
  dropped.swap(transfers_);
  for (auto& [id, transfer] : dropped) {
    if (transfer->timer) RunLoop::main().cancel(*transfer->timer);
  }
}

// After stop, startTransfer still hands out ids but drops each new transfer.
void ScriptedTransport::stop() {
  cancelAll();
  std::lock_guard lock(mutex_);
  stopped_ = true;
}

// Blocking variant: it makes the same origin and plan checks but waits for no delay. A held reply
// succeeds only if it was released beforehand. onHead is called only for a streamed request, and
// the body then goes over in 16 KiB pieces: 40000 bytes makes three calls.
HttpReply ScriptedTransport::performTransfer(const HttpRequest& request) {
  if (!isWebAddress(request.url)) return failedReply("the request could not be made");
  if (originOf(request.url) != originOf(baseURL_)) return failedReply("could not connect to " + originOf(request.url));
  const ScriptedReply reply = answer(recordOf(request, originOf(baseURL_)));
  const Plan plan = planFor(reply, request);
  if (!plan.error.empty()) return failedReply(plan.error);
  if (holdOf(reply) < reply.body.size() && heldRepliesCut()) return failedReply(kCut);
  if (holdOf(reply) < reply.body.size() && !heldRepliesReleased()) return failedReply(timedOut(request));
  if (!request.onBody) return receivedReply(reply, reply.body);
  if (request.onHead) request.onHead(headOf(reply));
  for (std::size_t taken = 0; taken < reply.body.size(); taken += kPieceBytes) {
    switch (request.onBody(std::string_view(reply.body).substr(taken, kPieceBytes))) {
      case BodyReading::taken:
        break;
      case BodyReading::later:
        return failedReply("the reader cannot wait in a blocking transfer");
      case BodyReading::stop:
        return failedReply(kReaderStopped);
    }
  }
  return receivedReply(reply, "");
}

}  // namespace platform
