/*
 * Maps either feed's post onto a FeedPost, field by field in the struct's order, so a feed row
 * reads both feeds the same way.
 */
#include "classnews/FeedPost.h"

namespace {

// A picture list that does not split gives an empty list of pictures, so the post still shows.
std::vector<std::string> picturesOf(const model::Text& list) { return splitPictureList(list).value_or(std::vector<std::string>{}); }

}  // namespace

FeedPost feedPostOf(const TRActivity& post) {
  return {post.publisher_face, post.publisher_name, post.activity_content, picturesOf(post.picture_url_list),
          post.publish_time,   post.publisher_id,   post.activity_id};
}

FeedPost feedPostOf(const TRAcitvitys& post) {
  return {post.publish_teacher_face, post.publish_teacher_name, post.album_content, picturesOf(post.picture_url_list),
          post.publish_time,         post.publish_teacher_id,   post.album_id};
}
