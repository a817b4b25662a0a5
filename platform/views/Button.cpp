/*
 * Keeps the per-state values in maps keyed by the whole state bitmask. Every setter that touches
 * the title, its colour, the image or an inset calls layoutSubviews. layoutSubviews copies the
 * current state's values into the title label and image view, then frames them from the content
 * rectangle. Background images are only stored and trigger no layout. The image rectangle is
 * computed from the title rectangle, so both depend on the title's measured width.
 */
#include "views/Button.h"

#include <algorithm>

#include "core/MainThread.h"
#include "views/TextMeasure.h"

namespace platform {

namespace {

// Only the origin moves, by half the difference: left 10 and right 0 moves the rectangle 5 to the
// right, and the size is unchanged.
Rect shiftedByInsets(Rect r, const EdgeInsets& i) {
  r.origin.x += (i.left - i.right) / 2;
  r.origin.y += (i.top - i.bottom) / 2;
  return r;
}

}  // namespace

Button::Button(ButtonType type, Rect frame)
    : Control(frame),
      type_(type),
      titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
  titleLabel_->setFont(Font::system(15));
  titleLabel_->setTextAlignment(TextAlignment::center);
  addSubview(imageView_);
  addSubview(titleLabel_);
  // Lays out once at construction so the subviews start with frames and hidden flags that match
  // the empty state.
  layoutSubviews();
}

template <typename T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state) {
  // The match is on the exact bitmask, not on any single bit: with only a highlighted title set,
  // highlighted plus selected falls back to the normal title.
  auto it = values.find(state);
  if (it == values.end()) it = values.find(kControlStateNormal);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

void Button::setTitle(std::optional<std::string> title, unsigned state) {
  assertOnMainThread("Button::setTitle");
  if (title) {
    titles_[state] = std::move(*title);
  } else {
    titles_.erase(state);
  }
  layoutSubviews();
}

std::optional<std::string> Button::title(unsigned state) const { return lookup(titles_, state); }

void Button::setTitleColor(std::optional<Color> color, unsigned state) {
  if (color) {
    titleColors_[state] = *color;
  } else {
    titleColors_.erase(state);
  }
  layoutSubviews();
}

Color Button::titleColor(unsigned state) const {
  if (auto c = lookup(titleColors_, state)) return *c;
  // A disabled state with no colour of its own (nor one for normal) gets grey before the type's
  // default.
  if (state & kControlStateDisabled) return Color::rgb(142, 142, 147);
  return type_ == ButtonType::system ? Color::rgb(0, 122, 255) : Color::white();
}

void Button::setImage(std::optional<Image> image, unsigned state) {
  assertOnMainThread("Button::setImage");
  if (image) {
    images_[state] = std::move(*image);
  } else {
    images_.erase(state);
  }
  layoutSubviews();
}

std::optional<Image> Button::image(unsigned state) const { return lookup(images_, state); }

void Button::setBackgroundImage(std::optional<Image> image, unsigned state) {
  if (image) {
    backgroundImages_[state] = std::move(*image);
  } else {
    backgroundImages_.erase(state);
  }
}

std::optional<Image> Button::backgroundImage(unsigned state) const { return lookup(backgroundImages_, state); }

void Button::setContentEdgeInsets(EdgeInsets i) {
  contentInsets_ = i;
  layoutSubviews();
}

void Button::setImageEdgeInsets(EdgeInsets i) {
  imageInsets_ = i;
  layoutSubviews();
}

void Button::setTitleEdgeInsets(EdgeInsets i) {
  titleInsets_ = i;
  layoutSubviews();
}

Rect Button::contentRectForBounds(const Rect& bounds) const { return contentInsets_.apply(bounds); }

Size Button::imageSizeFor(const Rect& content) const {
  auto img = currentImage();
  if (!img) return {};
  // Clamps to the content size: a 100-wide image in 60-wide content becomes 60. The max with 0
  // keeps clamp's upper bound valid when insets make the content negative.
  return {std::clamp(img->size.width, 0.0, std::max(0.0, content.width())),
          std::clamp(img->size.height, 0.0, std::max(0.0, content.height()))};
}

Rect Button::imageRectForContentRect(const Rect& content) const {
  Size image = imageSizeFor(content);
  Rect title = titleRectForContentRect(content);
  // An empty title has width 0, so the image is centred alone.
  double pairWidth = image.width + (title.width() > 0 ? title.width() : 0);
  double x = content.x() + (content.width() - pairWidth) / 2;
  Rect r{x, content.y() + (content.height() - image.height) / 2, image.width, image.height};
  return shiftedByInsets(r, imageInsets_);
}

Rect Button::titleRectForContentRect(const Rect& content) const {
  auto text = currentTitle();
  // A missing or empty title gets a zero-size rectangle at the content centre.
  if (!text || text->empty()) return {content.x() + content.width() / 2, content.y() + content.height() / 2, 0, 0};
  Size image = imageSizeFor(content);
  const Font& font = titleLabel_->font();
  double room = std::max(0.0, content.width() - image.width);
  double width = std::min(TextMeasure::lineWidth(*text, font), room);
  double height = std::min(TextMeasure::lineHeight(font.size), std::max(0.0, content.height()));
  // Image, then title, centred as a pair. Content from 0 to 200 wide, image 40, title 100: the
  // title starts at (200 - 40 - 100) / 2 + 40 = 70, and the image at (200 - 140) / 2 = 30, ending
  // at 70.
  double x = content.x() + (content.width() - image.width - width) / 2 + image.width;
  Rect r{x, content.y() + (content.height() - height) / 2, width, height};
  return shiftedByInsets(r, titleInsets_);
}

void Button::layoutSubviews() {
  auto text = currentTitle();
  titleLabel_->setText(text.value_or(""));
  titleLabel_->setTextColor(currentTitleColor());
  // The title label is hidden, not removed, when the current title is missing or empty; the image
  // view likewise when there is no image.
  titleLabel_->setHidden(!text || text->empty());
  imageView_->setImage(currentImage());
  imageView_->setHidden(!currentImage());
  Rect content = contentRectForBounds(bounds());
  // The title frame is set before the image frame, though both read the same content rectangle.
  titleLabel_->setFrame(titleRectForContentRect(content));
  imageView_->setFrame(imageRectForContentRect(content));
}

}  // namespace platform
