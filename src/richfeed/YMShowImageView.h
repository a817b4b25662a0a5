#pragma once
// The full-screen picture viewer a feed host opens when a post's picture is tapped: one
// page per picture, swiped sideways; each page pinch-zooms from 1 to 4, a double tap
// zooms to 1.9 around the tap and the next one back to 1 (the alternation belongs to the
// viewer, not to a page), and a single tap hands over to the host's finish block, which
// fades the viewer out and removes it. A page left behind by a swipe is back at scale 1
// when the next or previous page comes to rest beside it.
//
// The pages are the inner scroll views tagged 100 + position, each zooming its image
// view tagged 1000 + position. A person reads the viewer as its pictures' names and the
// page on show.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "views/GestureRecognizer.h"
#include "views/PagedPictures.h"
#include "views/ScrollView.h"
#include "views/View.h"

class YMShowImageView : public platform::View, public platform::ScrollViewDelegate, public platform::PagedPictures {
 public:
  // The feed cells tag their pictures from this value on, one up per position.
  static constexpr int kFirstPictureTag = 9999;
  static constexpr double kDoubleTapScale = 1.9;
  static constexpr double kMaximumScale = 4;

  // A viewer over `frame` (transparent until shown) opening on the page of the tapped
  // picture view's tag, held within the pictures; `pictures` are picture resources' names.
  static std::shared_ptr<YMShowImageView> initWithFrame(platform::Rect frame, int clickTag,
                                                        std::vector<std::string> pictures);
  // Use initWithFrame.
  YMShowImageView(platform::Rect frame, std::vector<std::string> pictures);

  // Adds the viewer to `parent`, fading it in over 0.4 s; `didFinish` runs on a single tap.
  void show(const std::shared_ptr<platform::View>& parent, std::function<void()> didFinish);

  // The page on show, from 0.
  int page = 0;
  // True when the next double tap zooms in.
  bool doubleClick = true;

  std::shared_ptr<platform::View> viewForZoomingInScrollView(platform::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

  std::vector<std::string> pictureNames() const override { return pictures_; }
  int pageOnShow() const override { return page; }
  std::shared_ptr<platform::ScrollView> pagingView() override { return scrollView_; }

 private:
  void configScrollView(int clickTag);
  void disappear();
  void changeBig(const platform::GestureRecognizer& tap);
  std::shared_ptr<platform::ScrollView> pageAt(int position) const;

  platform::Rect self_Frame;
  std::vector<std::string> pictures_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::function<void()> removeImg;
};
