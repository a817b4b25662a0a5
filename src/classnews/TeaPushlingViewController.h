#pragma once
// The director's "班级相册": the album of a class picked in the picker bar above it
// (the director's first class to begin with), read-only: no composer, and the rows'
// "删除" does nothing. A class pick loads page 1 of that class; a reply for a class
// picked before it is dropped.

#include <memory>
#include <optional>
#include <string>

#include "classnews/PostFeed.h"
#include "classnews/TRAcitvitys.h"
#include "ui/PushView.h"

class TeaPushlingViewController : public PostFeed<TRAcitvitys>, public PushViewDelegata {
 public:
  static constexpr const char* kTitle = "班级相册";
  static constexpr const char* kListEndpoint = "Home_getAlbumList.do";

  std::string className() const override { return "TeaPushlingViewController"; }

  // The bar was tapped: it offers the director's classes.
  void PushOnClick(int segment, PushView& bar) override;
  // A class was picked: page 1 of its album.
  void tableViewDidSeleRoM(int row, PushView& bar) override;

  // The class shown; none while the director has no classes.
  std::optional<std::string> class_id;
  std::shared_ptr<PushView> pushView;

 protected:
  std::string screenTitle() const override { return kTitle; }
  std::string listEndpoint() const override { return kListEndpoint; }
  TRWeb::Params listParams() const override;
  bool publishes() const override { return false; }
  double creatTop() override;
};
