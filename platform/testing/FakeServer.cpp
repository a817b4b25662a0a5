/*
 * Runs an httplib server on its own thread, bound to any free port of the given host, and routes
 * every method and path to handle. handle turns each request into a RecordedRequest (path, query,
 * headers, form fields or multipart parts), passes it to answer for a ScriptedReply, and plays the
 * reply back: an optional delay, then a dropped connection, a chunked or held body, or plain
 * content. A pre-routing handler hides a multipart content type from httplib, and handle restores
 * it, so the raw body survives. Held bodies stop at holdAfter bytes until waitForRelease returns.
 * The destructor calls stopWaiting before stopping the server and joining its thread.
 */
#include "testing/FakeServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace platform {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size check comes first, so strncasecmp never reads past the end of `text`.
  return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// Each write hands the sink at most 64 KiB.
constexpr std::size_t kChunkBytes = 64 * 1024;

// The header through which the pre-routing handler carries the real multipart type to handle.
constexpr const char* kMultipartHidden = "X-FakeServer-Multipart-Type";

// Looks only at the parameters after each ';' (the media type before the first one never matches).
// The name is compared case-insensitively and must be followed directly by '='. A quoted value
// runs to the next quote, an unquoted one to the next ';'. For example, `multipart/form-data;
// boundary="xY"` gives xY, and an unclosed quote gives the rest of the text.
std::optional<std::string> parameter(std::string_view headerValue, std::string_view name) {
  std::size_t at = 0;
  while ((at = headerValue.find(';', at)) != std::string_view::npos) {
    ++at;
    std::size_t start = headerValue.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // The strict '>' guarantees the index of '=' lies inside the text.
    if (headerValue.size() - start > name.size() && strncasecmp(headerValue.data() + start, name.data(), name.size()) == 0 &&
        headerValue[start + name.size()] == '=') {
      std::string_view value = headerValue.substr(start + name.size() + 1);
      if (!value.empty() && value.front() == '"') {
        value.remove_prefix(1);
        return std::string(value.substr(0, value.find('"')));
      }
      return std::string(value.substr(0, value.find(';')));
    }
  }
  return std::nullopt;
}

// Splits a multipart body by its boundary; a malformed tail is left out.
std::vector<RecordedPart> parseMultipart(const std::string& body, const std::string& contentType) {
  std::vector<RecordedPart> parts;
  auto boundary = parameter(contentType, "boundary");
  if (!boundary || boundary->empty()) return parts;
  const std::string delimiter = "--" + *boundary;
  std::size_t pos = body.find(delimiter);
  if (pos == std::string::npos) return parts;
  pos += delimiter.size();
  // Parts continue while the delimiter is followed by CRLF. A following "--" closes the body, and
  // anything else ends the split.
  while (body.compare(pos, 2, "--") != 0 && body.compare(pos, 2, "\r\n") == 0) {
    pos += 2;
    std::size_t headersEnd = body.find("\r\n\r\n", pos);
    if (headersEnd == std::string::npos) break;
    // The part ends before the CRLF that precedes the next delimiter, so that CRLF is not part of
    // its bytes. For example, "--B\r\nH: v\r\n\r\nxyz\r\n--B--" gives one part with bytes "xyz".
    std::size_t next = body.find("\r\n" + delimiter, headersEnd + 4);
    if (next == std::string::npos) break;
    RecordedPart part;
    std::string_view headers(body.data() + pos, headersEnd - pos);
    for (std::size_t lineStart = 0; lineStart < headers.size();) {
      std::size_t lineEnd = headers.find("\r\n", lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = headers.size();
      std::string_view line = headers.substr(lineStart, lineEnd - lineStart);
      if (startsWithNoCase(line, "Content-Disposition:")) {
        part.name = parameter(line, "name").value_or("");
        part.filename = parameter(line, "filename").value_or("");
      } else if (startsWithNoCase(line, "Content-Type:")) {
        std::string_view type = line.substr(std::strlen("Content-Type:"));
        // The min turns an all-blank value into an empty type instead of an out-of-range substr.
        part.contentType = std::string(type.substr(std::min(type.find_first_not_of(" \t"), type.size())));
      }
      // A last line without CRLF has lineEnd at the end, and the +2 steps past it to stop the
      // loop.
      lineStart = lineEnd + 2;
    }
    part.bytes = body.substr(headersEnd + 4, next - headersEnd - 4);
    parts.push_back(std::move(part));
    // Skips the CRLF and the delimiter, leaving pos where the loop condition checks for "--" or
    // CRLF.
    pos = next + 2 + delimiter.size();
  }
  return parts;
}

int portOf(const sockaddr_storage& address) {
  // The port is returned in host byte order. Other families give -1, which matches no request
  // port.
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// httplib gives a handler no socket, so the connection is found among the process's
// descriptors by its two ports and shut down: the client sees the connection close
// without a byte of answer.
void shutDownConnection(int localPort, int remotePort) {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    char* end = nullptr;
    long fd = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", where strtol parses nothing, and the descriptor of the directory being
    // read.
    if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    // Descriptors that are not connected sockets fail here and are skipped.
    if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    if (portOf(local) == localPort && portOf(peer) == remotePort) {
      // shutdown, not close, so the descriptor stays httplib's to close. Only the first match is
      // shut.
      shutdown(static_cast<int>(fd), SHUT_RDWR);
      break;
    }
  }
  closedir(dir);
}

}  // namespace

struct FakeServer::State {
  httplib::Server server;
  std::thread thread;
  std::string host;
  int port = -1;
};

void FakeServer::handle(const httplib::Request& req, httplib::Response& res) {
  RecordedRequest record;
  record.method = req.method;
  // The target is split at the first '?'. A bare "?" still sets hasQuery, with an empty raw query.
  std::size_t question = req.target.find('?');
  record.path = req.target.substr(0, question);
  if (question != std::string::npos) {
    record.hasQuery = true;
    record.rawQuery = req.target.substr(question + 1);
    record.query = decodeForm(record.rawQuery);
  }
  for (const auto& [key, value] : req.headers) record.headers.emplace_back(key, value);
  // The hidden header takes precedence, because the pre-routing handler replaced Content-Type with
  // application/octet-stream.
  std::string contentType = req.get_header_value(kMultipartHidden);
  if (contentType.empty()) contentType = req.get_header_value("Content-Type");
  record.body = req.body;
  if (startsWithNoCase(contentType, "multipart/form-data")) {
    record.parts = parseMultipart(req.body, contentType);
    // The recorded headers show the client's real multipart type, and the hiding header is
    // removed.
    for (auto& [key, value] : record.headers) {
      if (strcasecmp(key.c_str(), "Content-Type") == 0) value = contentType;
    }
    std::erase_if(record.headers, [](const auto& header) { return header.first == kMultipartHidden; });
  } else if (startsWithNoCase(contentType, "application/x-www-form-urlencoded")) {
    record.form = decodeForm(req.body);
  }

  ScriptedReply reply = answer(std::move(record));
  // The delay comes before the drop as well, so a connection can be dropped late.
  if (reply.delay.count() > 0) waitOut(reply.delay);
  if (reply.dropConnection) {
    shutDownConnection(req.local_port, req.remote_port);
    // No status or body is set: the client gets no answer.
    return;
  }
  res.status = reply.status;
  for (const auto& [name, value] : reply.headers) res.set_header(name, value);
  if (reply.chunked) {
    // Without holdAfter the hold equals the body size, meaning no pause. A larger value is clamped
    // to the size.
    const std::size_t hold = std::min(reply.holdAfter.value_or(reply.body.size()), reply.body.size());
    res.set_chunked_content_provider(reply.contentType.value_or(""),
                                     [this, hold, body = std::move(reply.body)](std::size_t offset, httplib::DataSink& sink) {
                                       // Bytes up to the hold go first, then the provider waits
                                       // once and sends the rest. A false from waitForRelease
                                       // aborts the response. For example, with a 100 KiB body
                                       // held at 70 KiB, it writes 64 KiB and 6 KiB, waits, writes
                                       // 30 KiB, then finishes.
                                       if (offset == hold && hold < body.size() && !waitForRelease()) return false;
                                       if (offset >= body.size()) {
                                         sink.done();
                                         return true;
                                       }
                                       const std::size_t end = offset < hold ? hold : body.size();
                                       return sink.write(body.data() + offset, std::min(kChunkBytes, end - offset));
                                     });
  } else if (reply.holdAfter) {
    const std::size_t length = reply.body.size();
    const std::size_t hold = std::min(*reply.holdAfter, length);
    // The full length is announced up front, and the provider pauses at the hold as the chunked
    // one does.
    res.set_content_provider(length, reply.contentType.value_or("application/octet-stream"),
                             [this, hold, body = std::move(reply.body)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset == hold && !waitForRelease()) return false;
                               const std::size_t end = offset < hold ? hold : body.size();
                               return sink.write(body.data() + offset, std::min(kChunkBytes, end - offset));
                             });
  } else if (reply.contentType) {
    // A reply with no content type gets its body with no type set.
    res.set_content(reply.body, reply.contentType->c_str());
  } else {
    res.body = reply.body;
  }
}

FakeServer::FakeServer(std::string host) : state_(std::make_unique<State>()) {
  State* state = state_.get();
  state->host = std::move(host);
  // The handler captures this, so the server must stop before the FakeServer goes away, which the
  // destructor ensures.
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
  // httplib parses a multipart body itself, keeps none of its bytes and refuses one
  // without parts; so its type is hidden from httplib before the body is read, and
  // the body is kept raw and split here.
  state->server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
    // The request is const to the hook, so the cast is what lets the headers be rewritten before
    // the body is parsed.
    if (req.is_multipart_form_data()) {
      auto& request = const_cast<httplib::Request&>(req);
      std::string type = request.get_header_value("Content-Type");
      request.set_header(kMultipartHidden, type);
      for (auto it = request.headers.begin(); it != request.headers.end();) {
        it = strcasecmp(it->first.c_str(), "Content-Type") == 0 ? request.headers.erase(it) : std::next(it);
      }
      request.set_header("Content-Type", "application/octet-stream");
    }
    // Unhandled passes the request on to the routes below.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // The pattern matches any path, newlines included.
  const std::string any = "[\\s\\S]*";
  state->server.Get(any, handler);
  state->server.Post(any, handler);
  state->server.Put(any, handler);
  state->server.Patch(any, handler);
  state->server.Delete(any, handler);
  state->server.Options(any, handler);
  // One request per connection: a client never waits on a connection the server
  // is about to drop, and stopping never waits for an idle keep-alive connection.
  state->server.set_keep_alive_max_count(1);
  state->port = state->server.bind_to_any_port(state->host);
  // The listening thread has not started yet, so throwing here leaves nothing to join.
  if (state->port < 0) throw std::runtime_error("FakeServer: cannot bind to " + state->host);
  // Only the State pointer is captured. It stays valid until the destructor has joined this
  // thread.
  state->thread = std::thread([state] {
    // The server's worker threads start from here and inherit this mask: an answer
    // written to a dropped connection fails with EPIPE instead of ending the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    state->server.listen_after_bind();
  });
  while (!state->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer() {
  stopWaiting();
  // stopWaiting comes first, so a held body's wait can end before the server stops and the join
  // waits on its thread.
  state_->server.stop();
  state_->thread.join();
}

int FakeServer::port() const { return state_->port; }

std::string FakeServer::baseURL() const {
  // The URL ends with a slash, so request paths can be appended without one.
  return "http://" + state_->host + ":" + std::to_string(state_->port) + "/";
}

}  // namespace platform
