// The picture upload and the profile save of the sample server over real HTTP: stored
// pictures served back at their "uri", and the nickname and face saved into the
// account, read back by the next sign-in.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RunningSampleServer.h"

namespace sampleserver {
namespace {

// The two bodies differ in their leading bytes. Both are sent typed image/png, yet the first is
// expected back as image/jpeg, so the server types a stored picture by its bytes rather than by
// the declared part type.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "sample jpeg bytes";
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "sample png bytes";

class ProfileEndpointsTest : public RunningSampleServer {
 protected:
  // Every part named "1" and "1.png", typed "image/png", as the app sends them.
  Json upload(const std::vector<std::string>& parts, const std::optional<std::string>& session) {
    // httplib sends these items as a multipart body, and envelopeOf then checks the reply like any
    // "*.do" answer.
    httplib::MultipartFormDataItems items;
    for (const std::string& bytes : parts) items.push_back({"1", bytes, "1.png", "image/png"});
    return envelopeOf("File_upload.do", client_.Post("/File_upload.do", headersFor(session), items));
  }

  // The screens' escaping is done by the caller; the client escapes the query again.
  Json save(const httplib::Params& params, const std::string& session) {
    return get("Safe_modUserInfo.do", params, session);
  }
};

TEST_F(ProfileEndpointsTest, StoresEveryPartAndServesItBackAtItsUri) {
  const std::string session = sessionOf(kTeacherPhone, "2");
  // Two parts in one request yield two entries in "root", in part order.
  const Json reply = upload({kJpeg, kPng}, session);
  ASSERT_EQ(reply.value("resultCode", 0), 1) << reply.dump();
  ASSERT_EQ(reply["root"].size(), 2u);

  const std::pair<const std::string*, const char*> expected[] = {{&kJpeg, "image/jpeg"}, {&kPng, "image/png"}};
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string uri = reply["root"][i]["uri"];
    EXPECT_TRUE(uri.starts_with("upload/")) << uri;
    // The uri is relative, so the picture is fetched under "/" on the same host.
    const httplib::Result picture = client_.Get("/" + uri);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, *expected[i].first);
    EXPECT_EQ(picture->get_header_value("Content-Type"), expected[i].second);
  }
  // Each part gets its own stored name, even within one request.
  EXPECT_NE(reply["root"][0]["uri"], reply["root"][1]["uri"]);
  // A name that was never stored, an escaped parent-directory step and a path in a subfolder all
  // answer 404.
  for (const char* missing : {"/upload/0000000000000000.jpg", "/upload/..%2Fetc", "/upload/face/teacher-1001.jpg"}) {
    const httplib::Result result = client_.Get(missing);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404) << missing;
  }
}

TEST_F(ProfileEndpointsTest, RefusesUploadsWithoutASessionPartsOrPictures) {
  EXPECT_EQ(upload({kJpeg}, std::nullopt).value("resultCode", 0), -1);
  EXPECT_EQ(upload({kJpeg}, "not-a-session").value("resultCode", 0), -1);
  const std::string session = sessionOf(kTeacherPhone, "2");
  // An empty form body carries no parts. It is refused with resultCode 0 and a message, not with
  // -1.
  const Json empty = envelopeOf(
      "File_upload.do", client_.Post("/File_upload.do", headersFor(session), "", "application/x-www-form-urlencoded"));
  EXPECT_EQ(empty.value("resultCode", -9), 0);
  EXPECT_EQ(empty.value("message", ""), "请选择要上传的图片");
  // One unacceptable part refuses the whole request, and no "root" comes back even for the valid
  // first part.
  const Json notPicture = upload({kJpeg, "GIF89a"}, session);
  EXPECT_EQ(notPicture.value("resultCode", -9), 0);
  EXPECT_EQ(notPicture.value("message", ""), "只能上传图片");
  EXPECT_FALSE(notPicture.contains("root"));
}

// Each entry is one role's case. role labels the trace, roleType picks the sign-in role, and
// prefix starts the keys that role's profile is saved under.
struct SaveCase {
  const char* role;
  std::string phone;
  const char* roleType;
  const char* prefix;
};

// The values come escaped by the screen; the account keeps them unescaped.
TEST_F(ProfileEndpointsTest, SavesTheNicknameAndFaceUnderTheKeysOfTheUsersRole) {
  const SaveCase cases[] = {
      {"teacher", kTeacherPhone, "2", "teacher_"},
      {"director", kDirectorPhone, "3", "directer_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    const std::string session = sessionOf(c.phone, c.roleType);
    const std::string prefix = c.prefix;
    // The values arrive escaped once more than the client's own escaping. The account keeps them
    // with that one layer removed, so "%20" becomes a space.
    const Json reply =
        save({{prefix + "nickname", "%E5%B0%8F%20%E6%9E%97"}, {prefix + "face", "upload/a%20b.png"}}, session);
    EXPECT_EQ(reply.value("resultCode", 0), 1) << reply.dump();
    // A fresh sign-in reads the stored record back, which shows the save outlasts the session.
    const Json record = signedIn(c.phone, c.roleType);
    EXPECT_EQ(record.value(prefix + "nickname", ""), "小 林");
    EXPECT_EQ(record.value(prefix + "face", ""), "upload/a b.png");
  }
}

TEST_F(ProfileEndpointsTest, RefusesNicknamesOutsideOneToTenUnitsAndKeysOfTheOtherRole) {
  const std::string session = sessionOf(kTeacherPhone, "2");
  const std::string emoji = "%F0%9F%98%80";  // two UTF-16 units
  // Nine letters plus the two-unit emoji make 11 units, one over the limit of 10. A key of the
  // other role counts the same as no keys at all.
  const std::pair<httplib::Params, const char*> refused[] = {
      {{{"teacher_nickname", ""}}, "请输入昵称"},
      {{{"teacher_nickname", "abcdefghi" + emoji}}, "昵称不能超过10位"},
      {{{"directer_nickname", "园长"}}, "没有要修改的信息"},
      {{}, "没有要修改的信息"},
  };
  for (const auto& [params, message] : refused) {
    const Json reply = save(params, session);
    EXPECT_EQ(reply.value("resultCode", -9), 0) << message;
    EXPECT_EQ(reply.value("message", ""), message);
  }
  // Eight letters plus the emoji make exactly 10 units, so the limit counts UTF-16 units and
  // includes 10 itself.
  EXPECT_EQ(save({{"teacher_nickname", "abcdefgh" + emoji}}, session).value("resultCode", 0), 1);
  EXPECT_EQ(save({{"teacher_nickname", "x"}}, "not-a-session").value("resultCode", 0), -1);
  // The nickname is stored as unescaped UTF-8 text.
  EXPECT_EQ(signedIn(kTeacherPhone, "2").value("teacher_nickname", ""), "abcdefgh\U0001F600");
}

// The request log tells how each request ended: a picture served back is a 200, one
// that is not there a 404.
TEST(SampleServerLogTest, AnUploadedPictureServedBackLogsItsStatus) {
  // The server writes its request log into this stream.
  std::ostringstream log;
  std::string uri;
  {
    // This test runs its own server rather than the fixture's, so the log stream can be handed in
    // and read after the server is gone.
    SampleServer server(SampleData::load(POND_SAMPLE_DATA_DIR), &log);
    httplib::Client client("127.0.0.1", server.start(0));
    const auto signIn = client.Get("/Safe_userLogin.do",
                                   {{"phone_number", kTeacherPhone}, {"login_password", kPassword}, {"roleType", "2"}},
                                   httplib::Headers{});
    ASSERT_TRUE(signIn);
    const std::string session = Json::parse(signIn->body)["root"][0].value("sessionId", "");
    httplib::MultipartFormDataItems items{{"1", kJpeg, "1.png", "image/png"}};
    const auto uploaded = client.Post("/File_upload.do", httplib::Headers{{"sessionId", session}}, items);
    ASSERT_TRUE(uploaded);
    uri = Json::parse(uploaded->body)["root"][0].value("uri", "");
    ASSERT_EQ(client.Get("/" + uri)->status, 200);
    ASSERT_EQ(client.Get("/upload/0000000000000000.jpg")->status, 404);
    // The server is stopped here and destroyed at the end of the block, before the log is read, so
    // every request line has been written by then.
    server.stop();
  }
  const std::string lines = log.str();
  EXPECT_NE(lines.find(uri + " -> 200\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("upload/0000000000000000.jpg -> 404\n"), std::string::npos) << lines;
  // No line may carry -1 as its status.
  EXPECT_EQ(lines.find("-> -1"), std::string::npos) << lines;
}

}  // namespace
}  // namespace sampleserver
