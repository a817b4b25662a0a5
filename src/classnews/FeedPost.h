#pragma once
// What a feed row shows of a post, whichever feed it comes from: the campus activities
// and the class albums name the same things differently.

#include <string>
#include <vector>

#include "classnews/TRAcitvitys.h"
#include "classnews/TRActivity.h"
#include "model/FieldList.h"

struct FeedPost {
  model::Text face;  // a path under the main base URL
  model::Text name;
  model::Text text;
  std::vector<std::string> images;  // the pictures' paths, in list order
  model::Text time;
  model::Text ownerId;  // who published it
  model::Text postId;   // what a delete sends back
};

FeedPost feedPostOf(const TRActivity& post);
FeedPost feedPostOf(const TRAcitvitys& post);
