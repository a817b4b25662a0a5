#pragma once
// The class album composer: the post goes to "Home_addAlbum.do" with the signed-in
// teacher's class as "class_id", "album_content" and "picture_url_list".

#include <string>

#include "classnews/PostComposer.h"

class PushlishingclassViewController : public PostComposer {
 public:
  static constexpr const char* kEndpoint = "Home_addAlbum.do";
  std::string className() const override { return "PushlishingclassViewController"; }

 protected:
  std::string postEndpoint() const override { return kEndpoint; }
  TRWeb::Params postParams(const std::string& escapedText) const override;
  double tableHeightLess() const override { return 60; }
};
