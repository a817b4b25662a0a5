#pragma once
// A push button: per-state title, title colour, image and background image; its
// title label and image view are laid out from titleRectForContentRect and
// imageRectForContentRect, which subclasses may override.
//
// State lookup: a value set for the button's exact state (the union of highlighted,
// disabled and selected) wins, else the one set for the normal state.
// Default layout (no override): image and title side by side, image first, the pair
// centred in the content rectangle (bounds inside contentEdgeInsets), each centred
// vertically; the image at its registered size (cut to the content rectangle), the
// title as wide as it measures on one line (cut to the room the image leaves) and
// one line high. Image and title insets then move each rectangle by half their
// left-minus-right and top-minus-bottom, as on the phone.

#include <map>
#include <optional>
#include <string>

#include "views/Control.h"
#include "views/Image.h"
#include "views/ImageView.h"
#include "views/Label.h"

namespace platform {

enum class ButtonType { custom, system };

class Button : public Control {
 public:
  explicit Button(ButtonType type = ButtonType::custom, Rect frame = {});

  std::string className() const override { return "UIButton"; }
  ButtonType buttonType() const { return type_; }

  void setTitle(std::optional<std::string> title, unsigned state = kControlStateNormal);
  std::optional<std::string> title(unsigned state) const;
  std::optional<std::string> currentTitle() const { return title(this->state()); }

  void setTitleColor(std::optional<Color> color, unsigned state = kControlStateNormal);
  // The colour set for the state, else for normal, else the type's default (white
  // for custom buttons, the tint blue for system ones, grey when disabled).
  Color titleColor(unsigned state) const;
  Color currentTitleColor() const { return titleColor(this->state()); }

  void setImage(std::optional<Image> image, unsigned state = kControlStateNormal);
  std::optional<Image> image(unsigned state) const;
  std::optional<Image> currentImage() const { return image(this->state()); }

  void setBackgroundImage(std::optional<Image> image, unsigned state = kControlStateNormal);
  std::optional<Image> backgroundImage(unsigned state) const;
  std::optional<Image> currentBackgroundImage() const { return backgroundImage(this->state()); }

  const EdgeInsets& contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(EdgeInsets i);
  const EdgeInsets& imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(EdgeInsets i);
  const EdgeInsets& titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(EdgeInsets i);

  bool adjustsImageWhenHighlighted() const { return adjustsWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool a) { adjustsWhenHighlighted_ = a; }
  bool adjustsImageWhenDisabled() const { return adjustsWhenDisabled_; }
  void setAdjustsImageWhenDisabled(bool a) { adjustsWhenDisabled_ = a; }

  // Set the title's font and alignment here; its text and colour follow the state.
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

  virtual Rect contentRectForBounds(const Rect& bounds) const;
  virtual Rect titleRectForContentRect(const Rect& contentRect) const;
  virtual Rect imageRectForContentRect(const Rect& contentRect) const;

  void layoutSubviews() override;
  std::optional<std::string> visibleText() const override { return currentTitle(); }
  bool showsSubviewTexts() const override { return false; }

 protected:
  void stateDidChange() override { layoutSubviews(); }

 private:
  template <typename T>
  static std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state);
  Size imageSizeFor(const Rect& contentRect) const;

  ButtonType type_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, Image> images_;
  std::map<unsigned, Image> backgroundImages_;
  EdgeInsets contentInsets_;
  EdgeInsets imageInsets_;
  EdgeInsets titleInsets_;
  bool adjustsWhenHighlighted_ = true;
  bool adjustsWhenDisabled_ = true;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
};

}  // namespace platform
