#pragma once
// One post of a class photo album, as the album list returns it.

#include <string>
#include <vector>

#include "classnews/PictureList.h"
#include "model/FieldList.h"

struct TRAcitvitys {
  model::Text album_content;
  model::Text album_title;
  model::Text picture_url_list;  // the pictures' stored paths joined by ","
  model::Text publish_teacher_face;  // a path under the main base URL
  model::Text publish_teacher_name;
  model::Text publish_teacher_id;  // compared with the viewer's own id
  model::Text publish_time;        // shown as the server sends it
  model::Text album_id;            // sent back to delete the post

  static constexpr auto fields = model::fieldList<TRAcitvitys>({
      {"album_content", &TRAcitvitys::album_content},
      {"album_title", &TRAcitvitys::album_title},
      {"picture_url_list", &TRAcitvitys::picture_url_list},
      {"publish_teacher_face", &TRAcitvitys::publish_teacher_face},
      {"publish_teacher_name", &TRAcitvitys::publish_teacher_name},
      {"publish_teacher_id", &TRAcitvitys::publish_teacher_id},
      {"publish_time", &TRAcitvitys::publish_time},
      {"album_id", &TRAcitvitys::album_id},
  });

  // The pictures' paths in list order; none when the post has no pictures.
  std::optional<std::vector<std::string>> images() const { return splitPictureList(picture_url_list); }
  // The post's feed row height (postRowHeight).
  double getHeight() const {
    const auto paths = images();
    return postRowHeight(album_content, paths ? paths->size() : 0);
  }
};
