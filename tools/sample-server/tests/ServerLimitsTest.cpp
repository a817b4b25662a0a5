// The sample server against clients that would take it over: uploads larger than it
// takes, a body of unannounced length, connections that send half a request and
// stall, and connections that send their heads a line, or their bodies a byte, now
// and then.

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "RunningSampleServer.h"
#include "core/ResidentMemory.h"
#include "SampleData.h"
#include "SampleServer.h"

namespace sampleserver {
namespace {

using namespace std::chrono_literals;

// A connection to the server on loopback, closed when it goes. A read waits at most
// 30 seconds, so a server that never answers fails the test instead of hanging it.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval wait{30, 0};
    connected_ = fd_ >= 0 && ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) == 0 &&
                 ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool send(std::string_view text) {
    return connected_ && ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // Everything the server sends until it closes the connection.
  std::string readToEnd() {
    std::string received;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0) received.append(buffer, static_cast<std::size_t>(n));
    return received;
  }
  // Whether the server answers or closes the connection within `wait`.
  bool answersWithin(std::chrono::milliseconds wait) const {
    pollfd polled{fd_, POLLIN, 0};
    return ::poll(&polled, 1, static_cast<int>(wait.count())) > 0;
  }
  // True while the server has neither answered nor closed the connection.
  bool isHeld() const {
    char byte = 0;
    return ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }

 private:
  int fd_;
  bool connected_ = false;
};

using ServerLimitsTest = RunningSampleServer;

TEST_F(ServerLimitsTest, AnUploadOverTheLimitIsReadAndThrownAwayNotHeld) {
  const std::size_t limit = ServerLimits{}.maxBodyBytes;
  const std::size_t size = 3 * limit;
  const std::string boundary = "pondlet-limit";
  const std::string head = "--" + boundary +
                           "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"big.jpg\"\r\n"
                           "Content-Type: image/jpeg\r\n\r\n";
  const std::string tail = "\r\n--" + boundary + "--\r\n";
  const std::string filler(64 * 1024, '\xff');
  const std::size_t tailStart = size - tail.size();
  // Sent piece by piece as the connection takes it: the test holds no more than 64 KB.
  auto provide = [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
    if (offset < head.size()) return sink.write(head.data() + offset, head.size() - offset);
    if (offset < tailStart) return sink.write(filler.data(), std::min(filler.size(), tailStart - offset));
    return sink.write(tail.data() + (offset - tailStart), size - offset);
  };

  ASSERT_TRUE(platform::resetPeakResidentMemory());
  const long before = platform::residentMemory().nowKB;
  ASSERT_GT(before, 0);
  client_.set_read_timeout(60s);
  client_.set_write_timeout(60s);
  auto result = client_.Post("/File_upload.do", size, provide, "multipart/form-data; boundary=" + boundary);
  ASSERT_TRUE(result) << httplib::to_string(result.error());
  EXPECT_EQ(result->status, 413);
  EXPECT_LT(platform::residentMemory().peakKB - before, static_cast<long>(limit / 1024))
      << "the peak rose by less than the limit";

  auto small = client_.Post("/File_upload.do", std::string(1000, 'x'), "application/octet-stream");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 200) << "the next upload is read as usual";
}

TEST_F(ServerLimitsTest, ABodyOfUnannouncedLengthIsRefusedFromItsHeaders) {
  for (const char* coding : {"chunked", "CHUNKED", "gzip, chunked"}) {
    RawConnection connection(port_);
    ASSERT_TRUE(connection.send(std::string("POST /File_upload.do HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                                "Content-Type: multipart/form-data; boundary=b\r\nTransfer-Encoding: " + coding +
                                "\r\n\r\n"));
    EXPECT_THAT(connection.readToEnd(), ::testing::StartsWith("HTTP/1.1 411 ")) << coding;
  }
}

TEST(SampleServerStalledClientsTest, HalfSentRequestsKeepNoOtherClientWaiting) {
  // A read time-out far beyond any wait under load: the stalled connections are still
  // held when the other request is answered, so it was not answered for their going.
  ServerLimits limits;
  limits.readTimeout = 120s;
  constexpr std::size_t kStalled = 10;
  ASSERT_GT(limits.workers, kStalled);
  limits.requestTimeout = 120s;
  SampleServer server(SampleData::load(POND_SAMPLE_DATA_DIR), nullptr, limits);
  const int port = server.start(0);

  std::vector<std::unique_ptr<RawConnection>> stalled;
  for (std::size_t i = 0; i < kStalled; ++i) {
    stalled.push_back(std::make_unique<RawConnection>(port));
    ASSERT_TRUE(stalled.back()->send("GET /Face_getAdverts.do HT"));
  }
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(60s);
  auto result = client.Get("/Face_getAdverts.do");
  ASSERT_TRUE(result) << httplib::to_string(result.error());
  EXPECT_EQ(result->status, 200);
  for (const auto& connection : stalled) EXPECT_TRUE(connection->isHeld());
}

TEST_F(ServerLimitsTest, ARequestIsAnsweredHoweverItArrivesUnlessItsHeadIsRefused) {
  const std::string get = "GET /Face_getAdverts.do HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  const std::string form = "watchID=860101";
  const std::string post = "POST /User/GetLocation HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                           std::to_string(form.size()) + "\r\n\r\n";
  struct Case {
    const char* name;
    std::vector<std::string> pieces;  // each sent on its own, a little apart
    const char* answer;               // how the reply starts
    const char* inBody;
  };
  const Case cases[] = {
      {"whole", {get}, "HTTP/1.1 200 ", "\"resultCode\""},
      {"a line at a time", {"GET /Face_getAdverts.do HTTP/1.1\r\n", "Host: 127.0.0.1\r\n", "Connection: close\r\n", "\r\n"},
       "HTTP/1.1 200 ", "\"resultCode\""},
      {"the blank line split", {get.substr(0, get.size() - 1), "\n"}, "HTTP/1.1 200 ", "\"resultCode\""},
      {"the body with the head", {post + form}, "HTTP/1.1 200 ", "\"result\":10001"},
      {"the body after the head", {post, form}, "HTTP/1.1 200 ", "\"result\":10001"},
      {"the body in pieces", {post + "wat", "chID=", "860101"}, "HTTP/1.1 200 ", "\"result\":10001"},
      {"a body over 20 MB, refused before it comes",
       {"POST /File_upload.do HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 20971521\r\n\r\n"}, "HTTP/1.1 413 ", ""},
      {"a length that is no number",
       {"POST /User/GetLocation HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 14x\r\n\r\n" + form}, "HTTP/1.1 400 ", ""},
      {"two lengths that differ",
       {"POST /User/GetLocation HTTP/1.1\r\nContent-Length: 14\r\ncontent-length: 15\r\n\r\n" + form},
       "HTTP/1.1 400 ", ""},
      {"a head over 64 KB", {"GET /Face_getAdverts.do HTTP/1.1\r\nX-Long: " + std::string(70'000, 'a') + "\r\n\r\n"},
       "HTTP/1.1 431 ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(port_);
    for (const std::string& piece : c.pieces) {
      ASSERT_TRUE(connection.send(piece));
      std::this_thread::sleep_for(20ms);
    }
    const std::string reply = connection.readToEnd();
    EXPECT_THAT(reply, ::testing::StartsWith(c.answer));
    EXPECT_THAT(reply, ::testing::HasSubstr(c.inBody));
  }
}

// Many more clients than workers, each sending its head a line, or its body a byte,
// now and then: the read time-out never closes them, as each piece comes well within
// it, yet they hold no worker, so another client's request is answered while they are
// all still held.
TEST(SampleServerStalledClientsTest, ClientsSendingTheirRequestsSlowlyHoldNoWorker) {
  const std::string postHead = "POST /User/GetLocation HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100\r\n\r\n";
  struct Case {
    const char* name;
    std::size_t workers;
    std::size_t clients;
    std::string first;  // what each sends at first
    std::string then;   // and again once the other request was answered
  };
  const Case cases[] = {
      {"heads a line at a time", 4, 12, "GET /Face_getAdverts.do HTTP/1.1\r\nHost: 127.0.0.1\r\n", "X-Still-Here: 1\r\n"},
      {"40 bodies a byte at a time", 32, 40, postHead + "w", "a"},
      {"500 bodies a byte at a time", 32, 500, postHead + "w", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerLimits limits;
    limits.workers = c.workers;
    limits.readTimeout = 120s;
    limits.requestTimeout = 120s;
    ASSERT_GT(c.clients, c.workers);
    SampleServer server(SampleData::load(POND_SAMPLE_DATA_DIR), nullptr, limits);
    const int port = server.start(0);

    std::vector<std::unique_ptr<RawConnection>> slow;
    for (std::size_t i = 0; i < c.clients; ++i) {
      slow.push_back(std::make_unique<RawConnection>(port));
      ASSERT_TRUE(slow.back()->send(c.first));
    }
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60s);
    auto result = client.Get("/Face_getAdverts.do");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    for (const auto& connection : slow) {
      EXPECT_TRUE(connection->send(c.then));
      EXPECT_TRUE(connection->isHeld());
    }
  }
}

// The gate holds no more of the bodies on their way than the workers could: while two
// nearly whole bodies of 800 bytes fill what two workers of 1000-byte bodies hold, a
// third waits unread, and goes on once the first is whole, or once the first's client
// has gone (a departed body keeps no room until its deadline, two minutes here).
TEST(SampleServerStalledClientsTest, BodiesOnTheirWayTakeNoMoreRoomThanTheWorkersHave) {
  const std::string head = "POST /User/GetLocation HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 800\r\n\r\n";
  std::string body = "watchID=860101&pad=";
  body.resize(800, 'x');
  struct Case {
    const char* name;
    bool firstCompletes;  // else its client closes the connection mid-body
  };
  for (const Case& c : {Case{"the first body comes whole", true}, Case{"the first client goes mid-body", false}}) {
    SCOPED_TRACE(c.name);
    ServerLimits limits;
    limits.workers = 2;
    limits.maxBodyBytes = 1000;
    limits.readTimeout = 120s;
    limits.requestTimeout = 120s;
    SampleServer server(SampleData::load(POND_SAMPLE_DATA_DIR), nullptr, limits);
    const int port = server.start(0);
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60s);
    // An answer to another client comes once the gate has read what was sent before it.
    const auto answered = [&client] {
      auto result = client.Get("/Face_getAdverts.do");
      return result && result->status == 200;
    };

    auto first = std::make_unique<RawConnection>(port);
    RawConnection second(port);
    ASSERT_TRUE(first->send(head + body.substr(0, 799)));
    ASSERT_TRUE(second.send(head + body.substr(0, 799)));
    RawConnection third(port);
    ASSERT_TRUE(third.send(head));
    ASSERT_TRUE(answered());
    ASSERT_TRUE(third.send(body));
    EXPECT_FALSE(third.answersWithin(1s)) << "the third body waits for room";

    if (c.firstCompletes) {
      ASSERT_TRUE(first->send(body.substr(799)));
      EXPECT_THAT(first->readToEnd(), ::testing::StartsWith("HTTP/1.1 200 "));
    } else {
      first.reset();
    }
    // Far below the two minutes a departed body would keep its room.
    EXPECT_TRUE(third.answersWithin(10s)) << "the third body took the room the first left";
    EXPECT_THAT(third.readToEnd(), ::testing::StartsWith("HTTP/1.1 200 "));
    EXPECT_TRUE(second.isHeld());
  }
}

// However steadily the lines of a head or the bytes of a body trickle in, the connection
// is answered 408 and closed once its time-out has passed; so is one that sends nothing.
TEST(SampleServerStalledClientsTest, ARequestNotWholeByItsTimeOutIsAnswered408AndClosed) {
  ServerLimits limits;
  limits.readTimeout = 120s;
  limits.requestTimeout = 1s;
  SampleServer server(SampleData::load(POND_SAMPLE_DATA_DIR), nullptr, limits);
  const int port = server.start(0);

  struct Case {
    const char* name;
    std::string first;  // sent at once
    std::string then;   // sent every 100 ms
  };
  const Case cases[] = {
      {"a head line every 100 ms", "GET /Face_getAdverts.do HTTP/1.1\r\n", "X-Slow: 1\r\n"},
      {"nothing sent", "", ""},
      {"a whole head, then a body byte every 100 ms",
       "POST /User/GetLocation HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000\r\n\r\n", "w"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    RawConnection connection(port);
    ASSERT_TRUE(c.first.empty() || connection.send(c.first));
    int sent = 0;
    // At most 30 s: a server that never closes it fails the test instead of hanging it.
    while (!connection.answersWithin(100ms) && sent < 300) {
      ASSERT_TRUE(c.then.empty() || connection.send(c.then));
      ++sent;
    }
    EXPECT_THAT(connection.readToEnd(), ::testing::StartsWith("HTTP/1.1 408 "));
    EXPECT_GE(std::chrono::steady_clock::now() - start, limits.requestTimeout);
  }
}

}  // namespace
}  // namespace sampleserver
