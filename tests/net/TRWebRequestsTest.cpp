// What goes over the wire: the query, the headers and signature, the positioning
// form and the picture upload.

#include <chrono>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "TRWebFixture.h"
#include "core/Digest.h"
#include "core/PercentEscape.h"
#include "graphics/Jpeg.h"
#include "net/RequestSignature.h"
#include "testing/ScriptedTransport.h"

namespace pondtest {
namespace {

using platform::ScriptedReply;

const ScriptedReply kOk = ScriptedReply::json(R"({"resultCode":1})");

TEST_F(TRWebTest, QueryHasSortedKeysEachEscapedOnceMore) {
  struct Case {
    TRWeb::Params params;
    std::optional<std::string> query;  // none: no "?"
  };
  const std::vector<Case> table = {
      {{}, std::nullopt},
      {{{"b", "2"}, {"a", "1"}}, "a=1&b=2"},
      {{{"class_id", "12"}, {"Zeta", "z"}, {"_x", "u"}}, "Zeta=z&_x=u&class_id=12"},
      {{{"name", "a+b=c;d/e?f g"}}, "name=a%2Bb%3Dc%3Bd%2Fe%3Ff%20g"},
      {{{"chars", ":/?&=;+!@#$()',*"}}, "chars=%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A"},
      {{{"list[0].id", "1,2"}, {"a b", "~-._"}}, "a%20b=~-._&list[0].id=1%2C2"},
      {{{"empty", ""}}, "empty="},
      // The screen escapes its text, and the client escapes it again.
      {{{"content", platform::escapeForURL("你好 a&b")}},
       "content=%25E4%25BD%25A0%25E5%25A5%25BD%2520a%26b"},
  };
  server.reply("/Notify_addNotice.do", kOk);
  for (std::size_t i = 0; i < table.size(); ++i) {
    get("Notify_addNotice.do", table[i].params);
    ASSERT_TRUE(waitForAnswers(i + 1));
  }
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(requests[i].method, "GET");
    EXPECT_EQ(requests[i].path, "/Notify_addNotice.do");
    EXPECT_EQ(requests[i].hasQuery, table[i].query.has_value());
    EXPECT_EQ(requests[i].rawQuery, table[i].query.value_or(""));
  }
}

TEST_F(TRWebTest, SessionHeaderFollowsTheSessionAndEveryRequestIsSigned) {
  server.reply("/x.do", kOk);
  const std::vector<std::optional<std::string>> sessions = {std::nullopt, "abc123", "bad\r\nX-Injected: 1"};
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    sessionId = sessions[i];
    get("x.do");
    ASSERT_TRUE(waitForAnswers(i + 1));
  }
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].header("sessionId"), std::nullopt);
  EXPECT_EQ(requests[1].header("sessionId"), "abc123");
  EXPECT_EQ(requests[2].header("sessionId"), std::nullopt);
  EXPECT_EQ(requests[2].header("X-Injected"), std::nullopt);

  const std::regex format("([0-9a-f]{32})([a-z]{7})([0-9]{13})");
  std::set<std::string> signs;
  for (const auto& request : requests) {
    auto sign = request.header("sign");
    ASSERT_TRUE(sign);
    signs.insert(*sign);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(*sign, parts, format)) << *sign;
    EXPECT_EQ(sign->size(), 52u);
    EXPECT_EQ(parts[3].str(), std::to_string(clock->now()));
    for (char c : parts[2].str()) EXPECT_NE(net::kSignatureAlphabet.find(c), std::string_view::npos);
    long long sum = clock->now();
    for (char c : parts[2].str()) sum += c;
    EXPECT_EQ(parts[1].str(), platform::md5Hex(std::to_string(sum)));
  }
  // Same millisecond on the virtual clock, fresh letters each time.
  EXPECT_EQ(signs.size(), requests.size());
}

TEST_F(TRWebTest, PositioningRequestIsAFormPostToTheSecondServer) {
  sessionId = "s-1";
  server.reply("/User/GetHistoryDataMaps", ScriptedReply::json(R"({"result":10001,"data":[]})"));
  web.sendURLPOST("GetHistoryDataMaps", {{"watchID", "W 1&2"}, {"page", "1"}}, nullptr, onSuccess(), onFailure(),
                  onError());
  ASSERT_TRUE(waitForAnswers(1));
  auto request = server.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/User/GetHistoryDataMaps");
  EXPECT_FALSE(request.hasQuery);
  EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.body, "page=1&watchID=W%201%262");
  EXPECT_EQ(request.formValue("watchID"), "W 1&2");
  EXPECT_EQ(request.header("sessionId"), "s-1");
  EXPECT_TRUE(request.header("sign"));
}

platform::Bitmap gradient(int width, int height) {
  platform::Bitmap image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = 128;
    }
  }
  return image;
}

TEST_F(TRWebTest, UploadSendsOneJpegPartPerPictureUnderAPngName) {
  sessionId = "s-1";
  server.reply("/File_upload.do", ScriptedReply::json(R"({"resultCode":1,"root":[{"uri":"upload/1.jpg"}]})"));
  std::vector<platform::Bitmap> pictures = {gradient(64, 48), gradient(20, 30), gradient(8, 8)};
  web.sendPicURL("File_upload.do", pictures, nullptr, onSuccess(), onFailure(), onError());
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(answers[0].kind, "success");
  auto request = server.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/File_upload.do");
  EXPECT_FALSE(request.hasQuery);
  EXPECT_EQ(request.header("Content-Type").value_or("").rfind("multipart/form-data; boundary=", 0), 0u);
  EXPECT_EQ(request.header("sessionId"), "s-1");
  ASSERT_EQ(request.parts.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& part = request.parts[i];
    EXPECT_EQ(part.name, "1");
    EXPECT_EQ(part.filename, "1.png");
    EXPECT_EQ(part.contentType, "image/png");
    auto bytes = std::vector<std::uint8_t>(part.bytes.begin(), part.bytes.end());
    auto decoded = platform::decodeJpeg(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), pictures[i].width());
    EXPECT_EQ(decoded->height(), pictures[i].height());
    // Quality 0.1: the client encodes each picture exactly as the encoder does at 0.1.
    EXPECT_EQ(bytes, platform::encodeJpeg(pictures[i], 0.1));
  }
}

TEST_F(TRWebTest, UploadWithoutPicturesIsStillAMultipartPost) {
  server.reply("/File_upload.do", kOk);
  web.sendPicURL("File_upload.do", {}, nullptr, onSuccess(), onFailure(), onError());
  ASSERT_TRUE(waitForAnswers(1));
  auto request = server.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.header("Content-Type").value_or("").rfind("multipart/form-data; boundary=", 0), 0u);
  EXPECT_TRUE(request.parts.empty());
}

TEST_F(TRWebTest, UploadOfAnEmptyPictureSendsNothingAndReportsAnError) {
  web.sendPicURL("File_upload.do", {gradient(4, 4), platform::Bitmap()}, nullptr, onSuccess(), onFailure(),
                 onError());
  EXPECT_TRUE(answers.empty());  // never called back before the call returns
  ASSERT_TRUE(waitForAnswers(1));
  EXPECT_EQ(answers[0].kind, "error");
  EXPECT_EQ(server.requestCount(), 0u);
}

// A redirect is never followed, to another host or to the same one: the session
// header, and the launch sign-in's password in its query, go only where they were
// sent. A main-server redirect is a status like any other not 2xx; the synchronous
// sign-in reads its empty body as nothing.
TEST_F(TRWebTest, ARedirectIsNotFollowedSoTheSessionGoesNowhereElse) {
  platform::FakeServer other("127.0.0.2");
  other.setDefaultReply(kOk);
  server.reply("/Elsewhere.do", kOk);
  sessionId = "S-SECRET";
  struct Road {
    std::string path;
    std::function<void()> send;
    std::string kind;
  };
  const std::vector<Road> roads = {
      {"/Main.do", [&] { get("Main.do"); }, "error"},
      {"/User/Locate",
       [&] { web.sendURLPOST("Locate", {{"watchID", "w1"}}, nullptr, onSuccess(), onFailure(), onError()); }, "error"},
      {"/File_upload.do",
       [&] { web.sendPicURL("File_upload.do", {gradient(4, 4)}, nullptr, onSuccess(), onFailure(), onError()); },
       "error"},
      {"/Safe_userLogin.do",
       [&] {
         web.sendURLsynchronous(server.baseURL() + "Safe_userLogin.do?phone_number=13800000001&login_password=p",
                                onSuccess(), onFailure(), onError());
       },
       "failure"},
  };
  for (const std::string& target : {other.baseURL() + "Moved.do", server.baseURL() + "Elsewhere.do"}) {
    for (int status : {301, 302, 303, 307, 308}) {
      for (const auto& road : roads) {
        SCOPED_TRACE(road.path + " " + std::to_string(status) + " to " + target);
        answers.clear();
        server.reply(road.path, ScriptedReply::redirect(status, target));
        road.send();
        ASSERT_TRUE(waitForAnswers(1));
        EXPECT_EQ(answers[0].kind, road.kind);
      }
    }
  }
  EXPECT_EQ(other.requestCount(), 0u);
  EXPECT_TRUE(server.requestsTo("/Elsewhere.do").empty());
  EXPECT_EQ(server.requestCount(), 2 * 5 * roads.size());
}

// Which callback ("success", "failure" or "error") each road's request got, by road.
using RoadKinds = std::map<std::string, std::string>;

// Sends one request down each road at once, noting its outcome in `kinds`: a GET ("get",
// to /slow.do), a positioning POST ("post", to /User/Slow), an upload ("upload", to
// /File_upload.do) and the synchronous sign-in ("synchronous", to /Safe_userLogin.do).
void sendOnEveryRoad(TRWeb& web, RoadKinds& kinds) {
  auto success = [&kinds](const char* road) {
    return [&kinds, road](const platform::Json&, const std::optional<std::string>&, std::int32_t) {
      kinds[road] = "success";
    };
  };
  auto failure = [&kinds](const char* road) {
    return [&kinds, road](const platform::Json&, const std::optional<std::string>&, std::int32_t) {
      kinds[road] = "failure";
    };
  };
  auto error = [&kinds](const char* road) { return [&kinds, road] { kinds[road] = "error"; }; };
  web.sendURL("slow.do", {}, nullptr, success("get"), failure("get"), error("get"));
  web.sendURLPOST("Slow", {}, nullptr, success("post"), failure("post"), error("post"));
  web.sendPicURL("File_upload.do", {gradient(4, 4)}, nullptr, success("upload"), failure("upload"), error("upload"));
  web.sendURLsynchronous(web.baseURL() + "Safe_userLogin.do", success("synchronous"), failure("synchronous"),
                         error("synchronous"));
}

// Each road's reply, `delay` late (`uploadDelay` for the upload).
void scriptLateReplies(platform::ServerScript& server, std::chrono::milliseconds delay,
                       std::chrono::milliseconds uploadDelay) {
  server.reply("/slow.do", ScriptedReply::json(R"({"resultCode":1})").after(delay));
  server.reply("/Safe_userLogin.do", ScriptedReply::json(R"({"resultCode":1})").after(delay));
  server.reply("/User/Slow", ScriptedReply::json(R"({"result":10001})").after(delay));
  server.reply("/File_upload.do", ScriptedReply::json(R"({"resultCode":1})").after(uploadDelay));
}

// A time for the upload and one for every other road (time-outs or reply delays), and
// the outcome by road.
struct RoadTimes {
  std::chrono::milliseconds request;
  std::chrono::milliseconds upload;
  RoadKinds kinds;
  std::string trace() const {
    return "request " + std::to_string(request.count()) + " ms, upload " + std::to_string(upload.count()) + " ms";
  }
};

// Uploads wait for the upload time-out, every other request for the request time-out:
// a reply after 1 s comes in time only for the ones given 2 s, not for those given 300 ms.
TEST_F(TRWebTest, UploadsHaveTheirOwnTimeOut) {
  using namespace std::chrono_literals;
  scriptLateReplies(server, 1s, 1s);
  const std::vector<RoadTimes> table = {
      {300ms, 2s, {{"get", "error"}, {"post", "error"}, {"synchronous", "error"}, {"upload", "success"}}},
      {2s, 300ms, {{"get", "success"}, {"post", "success"}, {"synchronous", "success"}, {"upload", "error"}}},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.trace());
    web.setTimeouts(c.request, c.upload);
    RoadKinds kinds;
    sendOnEveryRoad(web, kinds);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return kinds.size() == 4; }));
    EXPECT_EQ(kinds, c.kinds);
  }
}

// Unless shortened, a request (the GET, the positioning POST and the synchronous sign-in)
// waits 8 s for its reply and an upload 20 s. The scripted transport answers on the
// virtual clock, so a reply 1 ms inside a time-out and one at it are told apart at once.
TEST_F(TRWebTest, ARequestWaitsEightSecondsAndAnUploadTwentyUnlessShortened) {
  using namespace std::chrono_literals;
  // The process's transport while the test runs, let go however it ends.
  struct Installed {
    Installed() {
      platform::HttpTransport::install(transport);
      transport->open();
    }
    ~Installed() {
      transport->close();
      platform::HttpTransport::install(nullptr);
    }
    std::shared_ptr<platform::ScriptedTransport> transport = std::make_shared<platform::ScriptedTransport>();
  } installed;
  auto& scripted = installed.transport;
  web.setBaseURL(scripted->baseURL());
  web.setPositioningURL(scripted->baseURL() + "User/");
  const std::vector<RoadTimes> table = {
      {7999ms, 19999ms, {{"get", "success"}, {"post", "success"}, {"synchronous", "success"}, {"upload", "success"}}},
      {8000ms, 20000ms, {{"get", "error"}, {"post", "error"}, {"synchronous", "error"}, {"upload", "error"}}},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.trace());
    scriptLateReplies(*scripted, c.request, c.upload);
    RoadKinds kinds;
    sendOnEveryRoad(web, kinds);
    platform::RunLoop::main().advance(20000);
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST_F(TRWebTest, AddressesJoinTheBaseURLAndThePath) {
  web.setBaseURL("http://main.test/");
  web.setPositioningURL("http://pos.test:8081/User/");
  EXPECT_EQ(web.get("upload/a.jpg"), "http://main.test/upload/a.jpg");
  EXPECT_EQ(web.get1("GetLocation"), "http://pos.test:8081/User/GetLocation");
  web.reset();
  EXPECT_EQ(web.baseURL(), POND_TEST_BASE_URL);
  EXPECT_EQ(web.positioningURL(), POND_TEST_POSITIONING_URL);
}

}  // namespace
}  // namespace pondtest
