#pragma once
// What a scripted server answers and what it heard: the scripts a test writes once
// (replies per endpoint path) and the requests recorded as they arrive. Two servers
// play them: FakeServer over loopback sockets in real time, and ScriptedTransport
// in-process on the run loop's virtual clock. Thread-safe.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/PercentEscape.h"

namespace platform {

struct RecordedPart {
  std::string name;
  std::string filename;
  std::string contentType;
  std::string bytes;
};

struct RecordedRequest {
  std::string method;
  std::string path;      // as sent, before "?", not decoded
  std::string rawQuery;  // the bytes after the first "?", as sent; "" when there is none
  bool hasQuery = false;  // whether the target held a "?"
  // The query's fields in order, each decoded once (core/PercentEscape.h decodeForm).
  FormFields query;
  std::vector<std::pair<std::string, std::string>> headers;
  // An urlencoded body's fields in body order, each decoded once.
  FormFields form;
  // A multipart body's parts in body order.
  std::vector<RecordedPart> parts;
  std::string body;  // as sent

  // The first header of that name, compared without case.
  std::optional<std::string> header(const std::string& name) const;
  // The first field of that name, decoded once; none when there is no such field.
  std::optional<std::string> queryValue(const std::string& name) const;
  std::optional<std::string> formValue(const std::string& name) const;
};

struct ScriptedReply {
  int status = 200;
  std::string body;
  // None: no Content-Type header for an empty body, "text/plain" for any other (as the
  // loopback server's HTTP library sends it; the scripted transport does the same).
  std::optional<std::string> contentType = "application/json";
  std::chrono::milliseconds delay{0};  // the answer waits this long (cut short when the server stops)
  bool dropConnection = false;         // close the connection without any answer (after the delay)
  std::vector<std::pair<std::string, std::string>> headers;  // sent besides Content-Type
  bool chunked = false;  // the body goes in chunks, without a Content-Length (and with
                         // an empty Content-Type when it has none)
  // The body (with its Content-Length, or in chunks without one when chunked) stops after
  // this many bytes until the test calls releaseHeldReplies() or the server stops: a
  // download caught half way. A request's time-out still runs meanwhile.
  std::optional<std::size_t> holdAfter;

  static ScriptedReply json(std::string text, std::string contentType = "application/json");
  static ScriptedReply text(std::string body, std::optional<std::string> contentType);
  static ScriptedReply error(int status, std::string body = "");
  static ScriptedReply empty(std::optional<std::string> contentType = "application/json");
  static ScriptedReply dropped();
  // A redirect (301, 302, 303, 307, 308) to `location`, with an empty body.
  static ScriptedReply redirect(int status, std::string location);
  ScriptedReply after(std::chrono::milliseconds wait) const;
  ScriptedReply inChunks() const;
  ScriptedReply heldAfter(std::size_t bytes) const;
};

class ServerScript {
 public:
  ServerScript();
  virtual ~ServerScript() = default;
  ServerScript(const ServerScript&) = delete;
  ServerScript& operator=(const ServerScript&) = delete;

  // "http://HOST:PORT/": where the app is pointed to reach this server.
  virtual std::string baseURL() const = 0;

  // Every request to `path` ("/Safe_userLogin.do") takes the next reply of the
  // queue; the last one repeats. Replaces what was scripted for that path.
  void reply(const std::string& path, ScriptedReply reply);
  void replies(const std::string& path, std::vector<ScriptedReply> queue);
  // A request to `path` whose query (or form) has `key` = `value` takes `reply`, before
  // anything scripted for the path alone: for requests sent together, which may reach
  // the server in either order.
  void replyWhen(const std::string& path, const std::string& key, const std::string& value, ScriptedReply reply);
  // For paths nothing was scripted for; 404 with an empty body until set.
  void setDefaultReply(ScriptedReply reply);
  // Lets every reply held by heldAfter() send the rest of its body, now and from now on.
  void releaseHeldReplies();
  // Ends every reply held by heldAfter() where it stands, now and from now on: its
  // connection closes without the rest (a server gone mid-download).
  void cutHeldReplies();

  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requestsTo(const std::string& path) const;
  std::size_t requestCount() const;
  // Waits (real time) until at least `count` requests have arrived; false on time-out.
  // For the loopback server, whose requests arrive on threads of their own.
  bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // The same for requests to one path. It leaves the app's run loop alone, so a test can make sure
  // one request has arrived (and taken its scripted reply) before it lets the app send the next.
  bool waitForRequestsTo(const std::string& path, std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 protected:
  // Records `request` and picks the reply it takes.
  ScriptedReply answer(RecordedRequest request);
  bool heldRepliesReleased() const;
  bool heldRepliesCut() const;
  // Run (under no lock) after releaseHeldReplies and cutHeldReplies.
  virtual void heldRepliesWereReleased() {}
  virtual void heldRepliesWereCut() {}
  // For a server in real time: waits until the held replies are released, false when
  // they are cut or the server stops first; waits out a delay, cut short when it stops.
  bool waitForRelease();
  void waitOut(std::chrono::milliseconds delay);
  void stopWaiting();

 private:
  ScriptedReply nextReply(const RecordedRequest& request);

  struct ByValue {
    std::string path;
    std::string key;
    std::string value;
    ScriptedReply reply;
  };
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<RecordedRequest> requests_;
  std::map<std::string, std::deque<ScriptedReply>> scripts_;
  std::vector<ByValue> byValue_;
  ScriptedReply fallback_;
  bool released_ = false;
  bool cut_ = false;
  bool stopping_ = false;
};

}  // namespace platform
