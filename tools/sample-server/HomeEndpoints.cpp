/*
 * Serves the home-page posts: campus activities of the user's kindergarten and class albums. Each
 * kind lives in two lists: a newer one, to whose front additions go, and an earlier one. Readers
 * join the two with newestFirst, then filter and page with pageOf. Adding builds the publisher's
 * part through postedBy and takes an id from nextId over both lists joined. Deleting searches both
 * lists through deletePost and lets only the publisher remove a post.
 */
#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "Endpoints.h"
#include "PostedValues.h"

namespace sampleserver {
namespace {

// The limit used when "limit" is missing or cannot be read as a number.
constexpr std::size_t kDefaultPage = 15;

// Text stoll cannot read, such as "" or "abc", gives the fallback, as does a negative number or
// one out of range; "5x" reads as 5 because stoll stops at the first non-digit.
std::size_t numberOr(const std::string& text, std::size_t fallback) {
  try {
    const long long value = std::stoll(text);
    return value < 0 ? fallback : static_cast<std::size_t>(value);
  } catch (const std::exception&) {
    return fallback;
  }
}

// The page "start" (from 0) and "limit" ask for, of the posts that `keep` lets through, newest first.
template <class Keep>
Json pageOf(const Json& posts, const Query& query, Keep keep) {
  const std::size_t start = numberOr(parameter(query, "start"), 0);
  const std::size_t limit = numberOr(parameter(query, "limit"), kDefaultPage);
  Json rows = Json::array();
  std::size_t index = 0;
  for (const Json& post : posts) {
    if (!keep(post)) continue;
    // index counts only the posts keep lets through, so start skips that many matches: with start
    // 30 and limit 15, the 31st to 45th matching posts are returned.
    if (index++ < start) continue;
    // The check runs before pushing, so a limit of 0 gives an empty page, and the loop stops once
    // the page is full.
    if (rows.size() == limit) break;
    rows.push_back(post);
  }
  return rows;
}

// What a composer posts, and who posts it.
struct Posted {
  std::string content;
  std::string pictures;
  std::string publisherId;
  std::string publisherName;
  std::string publisherFace;
  std::string time;
};

// None when there is neither text nor a picture.
std::optional<Posted> postedBy(const Json& user, const Query& query, const char* contentKey) {
  // The publisher's name and face start empty and are filled only after the emptiness check.
  Posted post{postedText(query, contentKey), postedText(query, "picture_url_list"), userIdOf(user), "", "", now()};
  if (post.content.empty() && post.pictures.empty()) return std::nullopt;
  // A roleType of "2" picks the teacher fields; any other role reads the director fields.
  const bool teacher = textOf(user, "roleType") == "2";
  post.publisherName = textOf(user, teacher ? "teacher_name" : "directer_name");
  post.publisherFace = textOf(user, teacher ? "teacher_face" : "directer_face");
  return post;
}

constexpr const char* kNothingPosted = "请输入发布的内容";

// The newer posts and then the earlier ones, as one list, newest first.
Json newestFirst(const Json& newer, const Json& earlier) {
  // Both lists are copied on every call, so callers get a snapshot and the stored lists stay
  // untouched.
  Json posts = newer;
  for (const Json& post : earlier) posts.push_back(post);
  return posts;
}

// Removes the post whose `idKey` is the request's, from whichever list holds it, when
// the user published it.
Reply deletePost(std::initializer_list<Json*> lists, const Json& user, const Query& query, const char* idKey,
                 const char* publisherKey) {
  const std::string id = parameter(query, idKey);
  for (Json* posts : lists) {
    for (auto post = posts->begin(); post != posts->end(); ++post) {
      // An empty id matches nothing, so a request without one ends in the not-found refusal.
      if (id.empty() || textOf(*post, idKey) != id) continue;
      // The first post with the id decides: a different publisher is refused at once, and later
      // lists are not searched.
      if (textOf(*post, publisherKey) != userIdOf(user)) return refusal("只能删除自己发布的内容");
      // erase invalidates post, so the function returns right after it.
      posts->erase(post);
      return Reply{1, "删除成功", std::nullopt};
    }
  }
  return refusal("内容不存在");
}

// "Home_addActivity.do": a campus activity of the user's kindergarten, newest first.
Reply addActivity(SampleState& state, const Query& query, const Session& session) {
  const Json& user = state.userOf(session);
  const auto post = postedBy(user, query, "activity_content");
  if (!post) return refusal(kNothingPosted);
  Json& posts = state.data.activities;
  // nextId sees both activity lists joined, and inserting at the front keeps the newer list newest
  // first.
  posts.insert(posts.begin(), Json{
                                  {"activity_id", nextId(newestFirst(posts, state.data.earlierActivities), "activity_id")},
                                  {"activity_title", ""},
                                  {"activity_content", post->content},
                                  {"kindergarten_id", textOf(user, "kindergarten_id")},
                                  {"picture_url_list", post->pictures},
                                  {"publish_time", post->time},
                                  {"publisher_id", post->publisherId},
                                  {"publisher_name", post->publisherName},
                                  {"publisher_roletype", textOf(user, "roleType")},
                                  {"publisher_face", post->publisherFace},
                              });
  // A success carries no data, only the code and the message.
  return Reply{1, "发布成功", std::nullopt};
}

// "Home_addAlbum.do": a post to the album of a class of the user's kindergarten.
Reply addAlbum(SampleState& state, const Query& query, const Session& session) {
  const Json& user = state.userOf(session);
  const std::string classId = parameter(query, "class_id");
  const Json classes = classesOf(state.data, user);
  // The class must be one that classesOf returns for this user; otherwise the request is refused
  // before anything is posted.
  const bool known = std::any_of(classes.begin(), classes.end(),
                                 [&](const Json& row) { return textOf(row, "class_id") == classId; });
  if (!known) return refusal("班级不存在");
  const auto post = postedBy(user, query, "album_content");
  if (!post) return refusal(kNothingPosted);
  Json& posts = state.data.albums;
  // As with activities, nextId sees both album lists joined and the post goes to the front; the
  // teacher fields come from whoever posts.
  posts.insert(posts.begin(), Json{
                                  {"album_id", nextId(newestFirst(posts, state.data.earlierAlbums), "album_id")},
                                  {"class_id", classId},
                                  {"album_title", ""},
                                  {"album_content", post->content},
                                  {"picture_url_list", post->pictures},
                                  {"publish_time", post->time},
                                  {"publish_teacher_id", post->publisherId},
                                  {"publish_teacher_name", post->publisherName},
                                  {"publish_teacher_face", post->publisherFace},
                              });
  return Reply{1, "发布成功", std::nullopt};
}

}  // namespace

void addHomeEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Home_addActivity.do", [&state](const Query& query, const Session& session) {
    return addActivity(state, query, session);
  });
  table.addSignedIn("Home_addAlbum.do", [&state](const Query& query, const Session& session) {
    return addAlbum(state, query, session);
  });
  table.addSignedIn("Home_getActivityList.do", [&state](const Query& query, const Session& session) {
    // The kindergarten comes from the session's user, not from the query, so only that
    // kindergarten's activities are listed.
    const std::string kindergarten = textOf(state.userOf(session), "kindergarten_id");
    return success(pageOf(newestFirst(state.data.activities, state.data.earlierActivities), query,
                          [&](const Json& post) { return textOf(post, "kindergarten_id") == kindergarten; }));
  });
  table.addSignedIn("Home_getAlbumList.do", [&state](const Query& query, const Session&) {
    // Albums are filtered by the class_id of the query alone; the session's user is not consulted
    // here.
    const std::string classId = parameter(query, "class_id");
    return success(pageOf(newestFirst(state.data.albums, state.data.earlierAlbums), query,
                          [&](const Json& post) { return textOf(post, "class_id") == classId; }));
  });
  table.addSignedIn("Home_deleteActivity.do", [&state](const Query& query, const Session& session) {
    // Activities are checked against publisher_id and albums against publish_teacher_id, the keys
    // the add handlers fill with the user's id.
    return deletePost({&state.data.activities, &state.data.earlierActivities}, state.userOf(session), query,
                      "activity_id", "publisher_id");
  });
  table.addSignedIn("Home_deleteAlbum.do", [&state](const Query& query, const Session& session) {
    return deletePost({&state.data.albums, &state.data.earlierAlbums}, state.userOf(session), query, "album_id",
                      "publish_teacher_id");
  });
}

}  // namespace sampleserver
