#pragma once
// The campus activity composer: the post goes to "Home_addActivity.do" as
// "activity_content" and "picture_url_list".

#include <string>

#include "classnews/PostComposer.h"

class PublishingViewController : public PostComposer {
 public:
  static constexpr const char* kEndpoint = "Home_addActivity.do";
  std::string className() const override { return "PublishingViewController"; }

 protected:
  std::string postEndpoint() const override { return kEndpoint; }
  TRWeb::Params postParams(const std::string& escapedText) const override {
    return {{"activity_content", escapedText}};
  }
  double tableHeightLess() const override { return 64; }
};
