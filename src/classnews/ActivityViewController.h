#pragma once
// "校园活动": the campus activities of the signed-in user's kindergarten, for teachers
// and directors alike, with the activity composer and the delete of one's own posts.

#include <string>

#include "classnews/PostFeed.h"
#include "classnews/TRActivity.h"

class ActivityViewController : public PostFeed<TRActivity> {
 public:
  static constexpr const char* kTitle = "校园活动";
  static constexpr const char* kListEndpoint = "Home_getActivityList.do";
  static constexpr const char* kDeleteEndpoint = "Home_deleteActivity.do";

  std::string className() const override { return "ActivityViewController"; }

 protected:
  std::string screenTitle() const override { return kTitle; }
  std::string listEndpoint() const override { return kListEndpoint; }
  TRWeb::Params listParams() const override;
  std::string deleteEndpoint() const override { return kDeleteEndpoint; }
  std::string deleteKey() const override { return "activity_id"; }
  std::shared_ptr<PostComposer> makeComposer() const override;
};
