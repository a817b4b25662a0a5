#include "http/CurlTransport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "testing/FakeServer.h"

namespace platform {
namespace {

// A reply over its request's cap is refused, whether its length is announced or it
// comes in chunks, on the network thread and on the caller's.
TEST(HttpTransportTest, AReplyLargerThanItsCapIsRefused) {
  constexpr std::size_t kCap = 100 * 1024;
  FakeServer server;
  CurlTransport transport;
  struct Case {
    std::string what;
    std::size_t bytes;
    bool chunked;
  };
  const Case cases[] = {
      {"at the cap", kCap, false},
      {"one byte over", kCap + 1, false},
      {"at the cap in chunks", kCap, true},
      {"one byte over in chunks", kCap + 1, true},
      {"far over in chunks", 50 * kCap, true},
  };
  for (const auto& c : cases) {
    ScriptedReply reply = ScriptedReply::text(std::string(c.bytes, 'x'), "text/plain");
    server.reply("/body", c.chunked ? reply.inChunks() : reply);
    HttpRequest request;
    request.url = server.baseURL() + "body";
    request.maxReplyBytes = kCap;

    std::promise<HttpReply> started;
    transport.start(request, [&started](HttpReply got) { started.set_value(std::move(got)); });
    const HttpReply replies[] = {started.get_future().get(), transport.perform(request)};
    for (const HttpReply& got : replies) {
      SCOPED_TRACE(c.what);
      if (c.bytes <= kCap) {
        ASSERT_TRUE(got.received) << got.transportError;
        EXPECT_EQ(got.body.size(), c.bytes);
      } else {
        EXPECT_FALSE(got.received);
        EXPECT_EQ(got.body, "");
        EXPECT_EQ(got.transportError, "the reply is larger than 102400 bytes");
      }
    }
  }
}

using namespace std::chrono_literals;

// Stands for a screen a completion holds: notes the thread that let it go.
struct HeldScreen {
  explicit HeldScreen(std::thread::id& releasedOn) : releasedOn(releasedOn) {}
  ~HeldScreen() { releasedOn = std::this_thread::get_id(); }
  std::thread::id& releasedOn;
};

TEST(HttpTransportTest, ATransportDroppedWithARequestUnderWayLetsGoOfItsCompletionOnTheDroppingThread) {
  FakeServer server;
  server.reply("/slow", ScriptedReply::text("late", "text/plain").after(10s));
  std::thread::id releasedOn;
  bool completed = false;
  {
    CurlTransport transport;
    HttpRequest request;
    request.url = server.baseURL() + "slow";
    request.timeout = 10s;
    transport.start(std::move(request),
                    [screen = std::make_shared<HeldScreen>(releasedOn), &completed](HttpReply) { completed = true; });
    ASSERT_TRUE(server.waitForRequests(1));
  }
  EXPECT_FALSE(completed);
  EXPECT_EQ(releasedOn, std::this_thread::get_id());
}

// A loopback listener that keeps each request's head as it came over the socket: the
// HTTP library under FakeServer drops a header whose value is empty, so there an empty
// header and a missing one look the same.
class RawHeadListener {
 public:
  RawHeadListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 4) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no loopback listener";
    }
    port_ = ntohs(address.sin_port);
  }
  ~RawHeadListener() { close(fd_); }
  RawHeadListener(const RawHeadListener&) = delete;
  RawHeadListener& operator=(const RawHeadListener&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  // Takes one connection, reads the request's head, answers 200 with no body and closes;
  // returns the head's lines, each ending in CRLF ("" when no request came in 10 s).
  std::string serveOne() {
    pollfd waiting{fd_, POLLIN, 0};
    if (poll(&waiting, 1, 10000) != 1) return "";
    const int client = accept(fd_, nullptr, nullptr);
    if (client < 0) return "";
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      head.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    close(client);
    return head.substr(0, head.find("\r\n\r\n") + 2);
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A header with an empty value goes out present and empty, never left out, from the
// network thread and from the caller's.
TEST(HttpTransportTest, AHeaderWithAnEmptyValueGoesOutEmpty) {
  RawHeadListener listener;
  CurlTransport transport;
  HttpRequest request;
  request.url = listener.url() + "x.do";
  request.headers = {{"sessionId", ""}, {"sign", "abc"}};
  for (const bool blocking : {false, true}) {
    SCOPED_TRACE(blocking ? "blocking" : "on the network thread");
    auto head = std::async(std::launch::async, [&listener] { return listener.serveOne(); });
    HttpReply reply;
    if (blocking) {
      reply = transport.perform(request);
    } else {
      std::promise<HttpReply> done;
      transport.start(request, [&done](HttpReply got) { done.set_value(std::move(got)); });
      reply = done.get_future().get();
    }
    EXPECT_TRUE(reply.received) << reply.transportError;
    const std::string lines = head.get();
    EXPECT_NE(lines.find("GET /x.do HTTP/1.1\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\r\nsessionId:\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\r\nsign: abc\r\n"), std::string::npos) << lines;
  }
}

}  // namespace
}  // namespace platform
