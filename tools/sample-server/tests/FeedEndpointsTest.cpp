// The feeds' side of the sample server over real HTTP: the earlier posts page on after
// the newer ones, a post is deleted only by its author, and the sample posts'
// pictures are served as JPEGs.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RunningSampleServer.h"
#include "graphics/Jpeg.h"

namespace sampleserver {
namespace {

class FeedEndpointsTest : public RunningSampleServer {
 protected:
  // Every activity id, page after page of fifteen.
  std::vector<std::string> activityIds(const std::string& session) {
    // Asks for pages of 15 from start 0 and stops at the first page shorter than 15. A total that
    // is an exact multiple of 15 costs one extra, empty request. A post without activity_id adds
    // an empty string.
    std::vector<std::string> ids;
    for (int start = 0;; start += 15) {
      const Json page = get("Home_getActivityList.do", {{"start", std::to_string(start)}, {"limit", "15"}}, session)["root"];
      for (const Json& post : page) ids.push_back(post.value("activity_id", ""));
      if (page.size() < 15) return ids;
    }
  }
};

TEST_F(FeedEndpointsTest, TheActivitiesPageOnThroughTheEarlierPostsWithoutRepeats) {
  const std::string session = sessionOf(kTeacherPhone, "2");
  const std::vector<std::string> ids = activityIds(session);
  EXPECT_GT(ids.size(), 15u) << "more than one page";
  // No id repeats across the pages, so consecutive pages do not overlap at their boundary.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
  // Activity 12 comes first, ahead of every earlier post.
  EXPECT_EQ(ids.front(), "12") << "the newer file first";

  // start 15 with limit 15 asks for the album's second page.
  const Json album = get("Home_getAlbumList.do", {{"class_id", "302"}, {"start", "15"}, {"limit", "15"}}, session);
  EXPECT_FALSE(album["root"].empty()) << "the teacher's class has a second page of album posts";
}

TEST_F(FeedEndpointsTest, APostIsDeletedByItsAuthorOnly) {
  const std::string teacher = sessionOf(kTeacherPhone, "2");
  const std::string director = sessionOf(kDirectorPhone, "3");
  struct Case {
    const char* what;
    const char* endpoint;
    httplib::Params params;
    std::string session;
    int code;
    const char* message;
  } cases[] = {
      {"someone else's activity", "Home_deleteActivity.do", {{"activity_id", "12"}}, teacher, 0, "只能删除自己发布的内容"},
      {"an unknown activity", "Home_deleteActivity.do", {{"activity_id", "999"}}, teacher, 0, "内容不存在"},
      {"no id", "Home_deleteActivity.do", {}, teacher, 0, "内容不存在"},
      {"the director's own newer activity", "Home_deleteActivity.do", {{"activity_id", "12"}}, director, 1, "删除成功"},
      {"the teacher's own earlier activity", "Home_deleteActivity.do", {{"activity_id", "120"}}, teacher, 1, "删除成功"},
      {"a deleted one again", "Home_deleteActivity.do", {{"activity_id", "120"}}, teacher, 0, "内容不存在"},
      {"another teacher's album post", "Home_deleteAlbum.do", {{"album_id", "69"}}, teacher, 0, "只能删除自己发布的内容"},
      {"the teacher's own album post", "Home_deleteAlbum.do", {{"album_id", "70"}}, teacher, 1, "删除成功"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Json reply = get(c.endpoint, c.params, c.session);
    EXPECT_EQ(reply.value("resultCode", -9), c.code);
    EXPECT_EQ(reply.value("message", ""), c.message);
  }
  // After the loop, neither deleted id is listed.
  const std::vector<std::string> ids = activityIds(teacher);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "12"), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "120"), 0);
  // A post made after two deletions still gets an id that no listed post has.
  const Json posted = get("Home_addActivity.do", {{"activity_content", "x"}}, teacher);
  ASSERT_EQ(posted.value("resultCode", 0), 1);
  const std::vector<std::string> after = activityIds(teacher);
  EXPECT_EQ(std::set<std::string>(after.begin(), after.end()).size(), after.size()) << "a new post takes a new id";
}

TEST_F(FeedEndpointsTest, TheSamplePicturesAreJpegsThatFollowFromTheirNames) {
  const auto first = client_.Get("/sample/mid-autumn-1.jpg");
  const auto again = client_.Get("/sample/mid-autumn-1.jpg");
  const auto other = client_.Get("/sample/mid-autumn-2.jpg");
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->get_header_value("Content-Type"), "image/jpeg");
  // Copies the body into bytes for checkedJpegSize, whose result is checked for presence before it
  // is read.
  const std::vector<std::uint8_t> bytes(first->body.begin(), first->body.end());
  const auto size = platform::checkedJpegSize(bytes);
  ASSERT_TRUE(size);
  // Every sample picture checked here is expected to measure 480 by 360.
  EXPECT_EQ(*size, (platform::JpegSize{480, 360}));
  // The same name gives identical bytes on a second request, and another name gives other bytes.
  EXPECT_EQ(first->body, again->body);
  EXPECT_NE(first->body, other->body);
  // An uppercase name, a .png extension and an empty base name all get 404.
  for (const char* path : {"/sample/Upper.jpg", "/sample/a.png", "/sample/.jpg"}) {
    const auto missing = client_.Get(path);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404) << path;
  }
}

}  // namespace
}  // namespace sampleserver
