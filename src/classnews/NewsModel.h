#pragma once
// One notice, as the inbox and outbox lists return it.

#include "model/FieldList.h"

struct NewsModel {
  model::Text notice_id;
  model::Text title;
  model::Text content;
  model::Text publish_time;  // shown as the server sends it
  model::Text publisher_id;
  model::Text publisher_name;
  model::Text read_yes_no;  // "2" unread; any other value reads as read

  static constexpr auto fields = model::fieldList<NewsModel>({
      {"notice_id", &NewsModel::notice_id},
      {"title", &NewsModel::title},
      {"content", &NewsModel::content},
      {"publish_time", &NewsModel::publish_time},
      {"publisher_id", &NewsModel::publisher_id},
      {"publisher_name", &NewsModel::publisher_name},
      {"read_yes_no", &NewsModel::read_yes_no},
  });

  // The notice's row height in the outbox list, in points: 66 while the content fits
  // one line of the 15-point system font across the screen less 45 points, else the
  // content's height plus 45.
  double getheight() const;
};
