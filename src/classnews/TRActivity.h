#pragma once
// One campus activity of the kindergarten, as the activity list returns it.

#include <string>
#include <vector>

#include "classnews/PictureList.h"
#include "model/FieldList.h"

struct TRActivity {
  model::Text activity_content;
  model::Text activity_id;  // sent back to delete the post
  model::Text activity_title;
  model::Text kindergarten_id;
  model::Text picture_url_list;  // the pictures' stored paths joined by ","
  model::Text publish_time;      // shown as the server sends it
  model::Text publisher_id;      // compared with the viewer's own id
  model::Text publisher_name;
  model::Text publisher_roletype;
  model::Text rowindex;
  model::Text publisher_face;  // a path under the main base URL

  static constexpr auto fields = model::fieldList<TRActivity>({
      {"activity_content", &TRActivity::activity_content},
      {"activity_id", &TRActivity::activity_id},
      {"activity_title", &TRActivity::activity_title},
      {"kindergarten_id", &TRActivity::kindergarten_id},
      {"picture_url_list", &TRActivity::picture_url_list},
      {"publish_time", &TRActivity::publish_time},
      {"publisher_id", &TRActivity::publisher_id},
      {"publisher_name", &TRActivity::publisher_name},
      {"publisher_roletype", &TRActivity::publisher_roletype},
      {"rowindex", &TRActivity::rowindex},
      {"publisher_face", &TRActivity::publisher_face},
  });

  // The pictures' paths in list order; none when the post has no pictures.
  std::optional<std::vector<std::string>> images() const { return splitPictureList(picture_url_list); }
  // The post's feed row height (postRowHeight).
  double getHeight() const {
    const auto paths = images();
    return postRowHeight(activity_content, paths ? paths->size() : 0);
  }
};
