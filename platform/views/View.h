#pragma once
// The base of every view: geometry, look, subview order and hit-testing. Headless:
// nothing is drawn, every property a screen sets is held and can be read back.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/Geometry.h"

namespace platform {

class View : public std::enable_shared_from_this<View> {
 public:
  explicit View(Rect frame = {});
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // The platform class a person's touch reports (gesture tests read it).
  virtual std::string className() const { return "UIView"; }

  // Geometry, in the superview's coordinates.
  const Rect& frame() const { return frame_; }
  void setFrame(const Rect& frame);
  // Own coordinate space: origin (0,0) unless a scroll view moves it.
  virtual Rect bounds() const { return {0, 0, frame_.width(), frame_.height()}; }
  Point center() const { return {frame_.x() + frame_.width() / 2, frame_.y() + frame_.height() / 2}; }
  void setCenter(Point c);
  const Transform& transform() const { return transform_; }
  void setTransform(const Transform& t) { transform_ = t; }

  // Look.
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<Color> c) { backgroundColor_ = c; }
  double alpha() const { return alpha_; }
  void setAlpha(double a) { alpha_ = a; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool h) { hidden_ = h; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool c) { clipsToBounds_ = c; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r) { cornerRadius_ = r; }
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double w) { borderWidth_ = w; }
  const std::optional<Color>& borderColor() const { return borderColor_; }
  void setBorderColor(std::optional<Color> c) { borderColor_ = c; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool e) { userInteractionEnabled_ = e; }
  // A stable id the test driver can find a view by, when it has no text or tag.
  const std::string& testId() const { return testId_; }
  void setTestId(std::string id) { testId_ = std::move(id); }

  // Subviews, back to front.
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  std::shared_ptr<View> viewWithTag(int tag);
  bool isDescendantOf(const View& ancestor) const;

  // Hidden, nearly transparent (alpha < 0.01) and non-interactive views, and their
  // subviews, take no touches. `p` is in this view's own coordinates.
  virtual std::shared_ptr<View> hitTest(Point p);
  virtual bool pointInside(Point p) const;
  // True when this view and every ancestor are shown (not hidden, alpha >= 0.01).
  bool isVisibleInHierarchy() const;
  // The top of the superview chain (the window, once the view is on screen).
  std::shared_ptr<View> rootView();
  Point convertToRoot(Point p) const;
  Rect convertToRoot(const Rect& r) const;
  Point convertFromRoot(Point p) const;

  // Called after the frame changes and after subviews are added; subclasses lay out here.
  virtual void layoutSubviews() {}
  // Called when the view joins or leaves a superview.
  virtual void didMoveToSuperview() {}

 private:
  Rect frame_;
  Transform transform_;
  std::optional<Color> backgroundColor_;
  double alpha_ = 1;
  bool hidden_ = false;
  int tag_ = 0;
  bool clipsToBounds_ = false;
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  std::optional<Color> borderColor_;
  bool userInteractionEnabled_ = true;
  std::string testId_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<View> superview_;
};

}  // namespace platform
