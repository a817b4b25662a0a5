/*
 * Serves the sample service over HTTP on 127.0.0.1. The ".do" endpoints, uploads, positioning
 * actions and uploaded pictures go to the service; the relay routes go to the message relay;
 * pages, sample pictures, stories and media files are made or read on request. Every route logs
 * its endpoint and a result code. start() binds, widens the listening queue through the socket
 * that the socket-options callback recorded, and then listens on a thread of its own. stop()
 * closes the relay, stops the server and joins that thread.
 */
#include "SampleServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "GatedServer.h"
#include "MediaFolder.h"
#include "SamplePages.h"
#include "SamplePictures.h"
#include "SampleStories.h"
#include "core/PercentEscape.h"

namespace sampleserver {
namespace {

// The query decoded as the tests' fake server decodes it.
Query queryOf(const httplib::Request& request) {
  // Only the text after the first "?" is decoded; a target without one gives an empty query.
  const std::size_t question = request.target.find('?');
  if (question == std::string::npos) return {};
  Query query;
  for (auto& [key, value] : platform::decodeForm(std::string_view(request.target).substr(question + 1))) {
    query.emplace(std::move(key), std::move(value));  // the first value stays
  }
  return query;
}

// The form of a request's body, decoded the same way.
Query formOf(const httplib::Request& request) {
  Query form;
  for (auto& [key, value] : platform::decodeForm(request.body)) form.emplace(std::move(key), std::move(value));
  return form;
}

// A missing header gives none, while a header that is present but empty gives "".
std::optional<std::string> sessionIdOf(const httplib::Request& request) {
  if (!request.has_header("sessionId")) return std::nullopt;
  return request.get_header_value("sessionId");
}

}  // namespace

// The relay reads `data` before the service takes it by move, which holds only while relay_ is
// declared before service_ in the class.
SampleServer::SampleServer(SampleData data, std::ostream* log, ServerLimits limits)
    : relay_(data, limits.relay),
      service_(std::move(data), &relay_), log_(log),
      server_(std::make_unique<GatedServer>(limits.workers, limits.requestTimeout, limits.maxBodyBytes)),
      listenBacklog_(limits.listenBacklog) {
  server_->set_read_timeout(limits.readTimeout);
  server_->set_write_timeout(limits.writeTimeout);
  // Reuse of an address in TIME_WAIT, so a restart can take its port back, but not
  // the library's default port sharing, which would let a second server bind the
  // same port and take half of the first one's requests (and none of its sessions).
  server_->set_socket_options([this](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Records the socket made for binding, so that widenBacklog can listen on it again once
    // start() has bound.
    listeningSocket_ = sock;
  });
  // The endpoint is one path segment of letters, digits and "_" ending in ".do", passed on without
  // the leading "/".
  server_->Get(R"(/([A-Za-z0-9_]+\.do))", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string endpoint = request.matches[1];
    const Reply reply = service_.call(endpoint, queryOf(request), sessionIdOf(request));
    // Compact output; text that is not UTF-8 is replaced rather than making the dump throw.
    response.set_content(reply.envelope().dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
    logLine(endpoint, reply.resultCode);
  });
  server_->Post("/File_upload.do", [this](const httplib::Request& request, httplib::Response& response) {
    std::vector<std::string> pictures;
    // The part names are ignored, so any number of pictures under any names reach the upload.
    for (const auto& [name, part] : request.files) pictures.push_back(part.content);  // in body order
    const Reply reply = service_.upload(pictures, sessionIdOf(request));
    response.set_content(reply.envelope().dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
    logLine("File_upload.do", reply.resultCode);
  });
  // The positioning server, under "User/": a form POST per action.
  server_->Post(R"(/User/([A-Za-z]+))", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string action = request.matches[1];
    Query form;
    for (auto& [key, value] : platform::decodeForm(request.body)) form.emplace(std::move(key), std::move(value));
    // An unknown action gives no reply, and the request gets 404 with an empty body.
    const std::optional<Json> reply = service_.position(action, form);
    if (!reply) {
      response.status = 404;
    } else {
      response.set_content(reply->dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
    }
    // The log shows the reply's "result" (0 when it has none) rather than the HTTP status, which
    // is 200 then.
    logLine("User/" + action, reply ? reply->value("result", 0) : response.status);
  });
  addRelayRoutes();
  server_->Get(R"(/(upload/[A-Za-z0-9_.\-]+))", [this](const httplib::Request& request, httplib::Response& response) {
    // The captured path keeps its "upload/" prefix, which is the form the service looks pictures
    // up by; the pattern allows no "/" after it.
    const std::string path = request.matches[1];
    if (const std::optional<StoredPicture> picture = service_.uploadedPicture(path)) {
      response.status = 200;
      response.set_content(picture->bytes, picture->contentType);
    } else {
      response.status = 404;
    }
    logLine(path, response.status);
  });
  server_->Get(R"(/media/([A-Za-z0-9_\-]+\.[a-z0-9]+))", [this](const httplib::Request& request,
                                                                 httplib::Response& response) {
    const std::string name = request.matches[1];
    // The pattern allows no "/" in the name, so "media/stories/..." never reaches this route and
    // falls to the story route below.
    if (std::optional<MediaFile> movie = mediaFile(moviesFolder_, name)) {
      response.status = 200;
      response.set_content(std::move(movie->bytes), movie->contentType);
    } else {
      response.status = 404;
    }
    logLine("media/" + name, response.status);
  });
  server_->Get(R"(/sample/([a-z0-9\-]+\.jpg))", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1];
    if (const std::optional<std::string> picture = samplePicture(name)) {
      response.status = 200;
      response.set_content(*picture, "image/jpeg");
    } else {
      response.status = 404;
    }
    logLine("sample/" + name, response.status);
  });
  // A story goes out at a modest pace, with its length announced, so a player streams it.
  server_->Get(R"(/(media/stories/[a-z0-9\-]+\.mp3))", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string path = request.matches[1];
    std::optional<std::string> audio = sampleStoryAudio(path);
    // Logged here because the content provider runs only after the handler has returned.
    logLine(path, audio ? 200 : 404);
    if (!audio) {
      response.status = 404;
      return;
    }
    const std::size_t length = audio->size();
    response.set_content_provider(length, "audio/mpeg",
                                  [audio = std::move(*audio)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    // The offset is the count of bytes already sent, so the first
                                    // step goes out at once and each later one waits
                                    // kStoryStepPause.
                                    if (offset > 0) std::this_thread::sleep_for(kStoryStepPause);
                                    // The last step takes only what is left: with 100 bytes
                                    // remaining and a larger step, 100 bytes go.
                                    const std::size_t step = std::min(kStoryBytesPerStep, audio.size() - offset);
                                    // Returning false ends the response once the client can no
                                    // longer take data.
                                    return sink.is_writable() && sink.write(audio.data() + offset, step);
                                  });
  });
  server_->Get(R"(/page/([A-Za-z0-9_]+\.html))", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1];
    if (const std::optional<std::string> page = samplePage(name)) {
      response.status = 200;
      response.set_content(*page, "text/html; charset=utf-8");
    } else {
      response.status = 404;
    }
    logLine("page/" + name, response.status);
  });
}

// Stopping here means the thread is joined before it is destroyed, since destroying a joinable
// std::thread terminates the program.
SampleServer::~SampleServer() { stop(); }

int SampleServer::start(int port) {
  if (thread_.joinable()) throw std::logic_error("SampleServer started twice");
  int bound = port;
  // Port 0 binds any free port, and the port actually bound is what start() returns.
  if (port == 0) {
    bound = server_->bind_to_any_port("127.0.0.1");
  } else if (!server_->bind_to_port("127.0.0.1", port)) {
    bound = -1;
  }
  if (bound < 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  widenBacklog(listenBacklog_);
  // listenReturned_ turns true whether listening ends through stop() or fails at once.
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listenReturned_ = true;
  });
  // stop() only reaches a server that is already listening.
  while (!server_->is_running() && !listenReturned_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Listening ended before the server ever ran, so the thread is joined and start() fails.
  if (listenReturned_) {
    thread_.join();
    throw std::runtime_error("cannot serve on 127.0.0.1:" + std::to_string(bound));
  }
  return bound;
}

// The library listens with a queue of 5 connections not yet accepted, which a page of
// pictures overflows. Listening again on the listening socket only sets a new length.
void SampleServer::widenBacklog(int backlog) {
  const int sock = listeningSocket_;
  // A negative socket means the callback never ran, and the queue is left as it is; errno is read
  // right after the failing call.
  if (sock >= 0 && ::listen(sock, backlog) != 0) {
    throw std::runtime_error("cannot widen the listening queue: " + std::string(std::strerror(errno)));
  }
}

void SampleServer::addRelayRoutes() {
  // The token of "Authorization: Bearer TOKEN"; "" without one.
  auto tokenOf = [](const httplib::Request& request) {
    const std::string value = request.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    // The prefix is case-sensitive: "bearer abc" gives "".
    return value.starts_with(scheme) ? value.substr(scheme.size()) : std::string();
  };
  auto json = [](httplib::Response& response, const Json& body) {
    response.status = 200;
    response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
  };
  // Token and message refusals go out with an empty body; the other two carry a JSON error.
  auto refuse = [json](httplib::Response& response, MessageRelay::Refusal refusal) {
    switch (refusal) {
      case MessageRelay::Refusal::token:
        response.status = 401;
        break;
      case MessageRelay::Refusal::message:
        response.status = 400;
        break;
      case MessageRelay::Refusal::inboxFull:
        // json() sets 200, so the refusal's status must be set after it.
        json(response, Json{{"error", "inbox full"}});
        response.status = 507;
        break;
      case MessageRelay::Refusal::busy:
        json(response, Json{{"error", "too many waiting polls"}});
        response.status = 503;
        response.set_header("Retry-After", "2");
        break;
    }
  };
  server_->Post("/relay/connect", [this, tokenOf, json](const httplib::Request& request, httplib::Response& response) {
    // With no user for the token and the "resume" field, the connection is refused with 401.
    if (const std::optional<std::string> user = relay_.connect(tokenOf(request), parameter(formOf(request), "resume"))) {
      json(response, Json{{"userId", *user}});
    } else {
      response.status = 401;
    }
    logLine("relay/connect", response.status);
  });
  server_->Post("/relay/signout", [this, tokenOf](const httplib::Request& request, httplib::Response& response) {
    response.status = relay_.signOut(tokenOf(request)) ? 200 : 401;
    logLine("relay/signout", response.status);
  });
  server_->Post("/relay/send", [this, tokenOf, json, refuse](const httplib::Request& request,
                                                             httplib::Response& response) {
    const Query form = formOf(request);
    const MessageRelay::SendAnswer answer =
        relay_.send(tokenOf(request), std::atoi(parameter(form, "type").c_str()), parameter(form, "target"),
                    parameter(form, "text"), parameter(form, "clientId"));
    if (answer.refused) {
      refuse(response, *answer.refused);
    } else {
      json(response, Json{{"sentTime", answer.sentTime}});
    }
    logLine("relay/send", response.status);
  });
  server_->Get("/relay/poll", [this, tokenOf, json, refuse](const httplib::Request& request,
                                                            httplib::Response& response) {
    const Query query = queryOf(request);
    // A missing or non-numeric "after" or "wait" becomes 0, so such a poll waits 0 seconds.
    const std::int64_t after = std::atoll(parameter(query, "after").c_str());
    const auto wait = std::chrono::seconds(std::atoi(parameter(query, "wait").c_str()));
    const MessageRelay::PollAnswer answer = relay_.poll(tokenOf(request), after, wait);
    if (answer.refused) {
      refuse(response, *answer.refused);
      // Only refused polls are logged; polls that answer are not.
      logLine("relay/poll", response.status);
    } else {
      json(response, answer.batch);
    }
  });
}

void SampleServer::stop() {
  // A server that was never started, or is already stopped, is left alone, so the destructor may
  // follow stop().
  if (!thread_.joinable()) return;
  // The relay is closed first, then the listener is stopped and its thread joined, and finish()
  // comes only once listen has returned.
  relay_.close();
  server_->stop();
  thread_.join();
  server_->finish();
}

void SampleServer::logLine(const std::string& endpoint, int resultCode) {
  // Without a log stream nothing is written.
  if (log_ == nullptr) return;
  // Handlers run on several worker threads, so lines are written under the lock and flushed one at
  // a time.
  std::lock_guard lock(logMutex_);
  *log_ << endpoint << " -> " << resultCode << '\n' << std::flush;
}

}  // namespace sampleserver
