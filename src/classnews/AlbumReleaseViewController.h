#pragma once
// The teacher's "班级相册": the album of the teacher's own class, with the album
// composer and the delete of the teacher's own posts.

#include <string>

#include "classnews/PostFeed.h"
#include "classnews/TRAcitvitys.h"

class AlbumReleaseViewController : public PostFeed<TRAcitvitys> {
 public:
  static constexpr const char* kTitle = "班级相册";
  static constexpr const char* kListEndpoint = "Home_getAlbumList.do";
  static constexpr const char* kDeleteEndpoint = "Home_deleteAlbum.do";

  std::string className() const override { return "AlbumReleaseViewController"; }

 protected:
  std::string screenTitle() const override { return kTitle; }
  std::string listEndpoint() const override { return kListEndpoint; }
  TRWeb::Params listParams() const override;
  std::string deleteEndpoint() const override { return kDeleteEndpoint; }
  std::string deleteKey() const override { return "album_id"; }
  std::shared_ptr<PostComposer> makeComposer() const override;
};
