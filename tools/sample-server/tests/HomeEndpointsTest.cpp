// Activities and class album posts of the sample server over real HTTP: what the
// composers post is kept, newest first, and listed by page.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "RunningSampleServer.h"

namespace sampleserver {
namespace {

class HomeEndpointsTest : public RunningSampleServer {};

TEST_F(HomeEndpointsTest, AnActivityPostedIsListedFirstWithItsTextAndPicturesUnescaped) {
  const std::string session = sessionOf(kTeacherPhone, "2");
  // The count is exact only while the list fits in the limit of 100.
  const std::size_t before = get("Home_getActivityList.do", {{"start", "0"}, {"limit", "100"}}, session)["root"].size();
  // Escaped once by the composer; the client's own escaping is undone by HTTP.
  const Json posted = get("Home_addActivity.do",
                          {{"activity_content", "%E6%98%A5%E6%B8%B8%20%26%20%E9%87%8E%E9%A4%90"},
                           {"picture_url_list", "upload%2Fa.jpg%2Cupload%2Fb.jpg"}},
                          session);
  ASSERT_EQ(posted.value("resultCode", 0), 1) << posted.dump();

  // The new post is first and the list is one row longer. Its text and pictures come back
  // unescaped, with the signed-in teacher's id and name.
  const Json list = get("Home_getActivityList.do", {{"start", "0"}, {"limit", "100"}}, session)["root"];
  ASSERT_EQ(list.size(), before + 1);
  EXPECT_EQ(list[0].value("activity_content", ""), "春游 & 野餐");
  EXPECT_EQ(list[0].value("picture_url_list", ""), "upload/a.jpg,upload/b.jpg");
  EXPECT_EQ(list[0].value("publisher_id", ""), "1001");
  EXPECT_EQ(list[0].value("publisher_name", ""), "林晓雯");
  // The new post's id differs from that of the row after it.
  EXPECT_NE(list[0].value("activity_id", ""), list[1].value("activity_id", ""));

  // start 1 with limit 1 returns exactly the second row of the full list, so start counts rows,
  // not pages.
  const Json second = get("Home_getActivityList.do", {{"start", "1"}, {"limit", "1"}}, session)["root"];
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], list[1]);
}

TEST_F(HomeEndpointsTest, AnAlbumPostGoesToItsClassOnly) {
  const std::string session = sessionOf(kTeacherPhone, "2");
  // The album post carries no picture_url_list, so it reads back with an empty one.
  const Json posted = get("Home_addAlbum.do", {{"class_id", "302"}, {"album_content", "%E6%89%8B%E5%B7%A5%E8%AF%BE"}},
                          session);
  ASSERT_EQ(posted.value("resultCode", 0), 1) << posted.dump();
  const Json own = get("Home_getAlbumList.do", {{"class_id", "302"}}, session)["root"];
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own[0].value("album_content", ""), "手工课");
  EXPECT_EQ(own[0].value("picture_url_list", ""), "");
  // Class 301's album must not hold the text, so a post goes only to the class it names.
  const Json other = get("Home_getAlbumList.do", {{"class_id", "301"}}, session)["root"];
  for (const Json& post : other) {
    EXPECT_NE(post.value("album_content", ""), "手工课");
  }
}

TEST_F(HomeEndpointsTest, RefusesEmptyPostsUnknownClassesAndStrangers) {
  const std::string session = sessionOf(kTeacherPhone, "2");
  // Each request runs while the array is built, in the order listed.
  const std::pair<Json, const char*> refused[] = {
      {get("Home_addActivity.do", {{"activity_content", ""}}, session), "请输入发布的内容"},
      {get("Home_addAlbum.do", {{"class_id", "302"}}, session), "请输入发布的内容"},
      {get("Home_addAlbum.do", {{"class_id", "999"}, {"album_content", "x"}}, session), "班级不存在"},
  };
  for (const auto& [reply, message] : refused) {
    EXPECT_EQ(reply.value("resultCode", -9), 0) << message;
    EXPECT_EQ(reply.value("message", ""), message);
  }
  // An unknown session gives -1, not the 0 of refused input. The default of 0 makes a reply
  // without a code fail too.
  EXPECT_EQ(get("Home_addActivity.do", {{"activity_content", "x"}}, "not-a-session").value("resultCode", 0), -1);
}

}  // namespace
}  // namespace sampleserver
