#pragma once
// A read-only view of rich text: one font, links coloured over UTF-16 ranges, pictures
// set inside the text, lines a fixed pitch apart (RichTextLayout.h). Every line is
// laid out; the view's own height hides the lines below it, so a text folded after n
// lines is a view n pitches high.
//
// Content is checked, never trusted: a link or picture that starts outside the text is
// dropped, a link reaching past the text's end is cut at it, and a picture on a unit
// that starts no character (the second half of a surrogate pair) is dropped.
//
// What a person reads (visibleText): the text of the lines the view shows, each link as
// "[link TEXT]" and each picture that has an image as "[image NAME]". A picture whose
// name no image carries shows nothing in its gap and reads as its unit. The reader
// also gives each shown link's place, so a person can tap a link by its text, and the
// text without its link marks (plainText), by which a person names the whole text.
//
// The view reports nothing itself: an owner that wants taps adds recognisers and asks
// linkAt where they landed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/AttributedText.h"
#include "views/ImageView.h"
#include "views/RichTextLayout.h"
#include "views/View.h"

namespace platform {

struct RichTextLink {
  TextRange range;
  std::string text;  // what the owner reports for it
  bool operator==(const RichTextLink&) const = default;
};

// A picture set in place of one unit of the text (a space standing for it).
struct RichTextPicture {
  std::size_t location = 0;
  std::string imageName;
  bool operator==(const RichTextPicture&) const = default;
};

// How a picture sits in its line: its run's advance, ascent and descent; the picture's
// size, its left edge `inset` right of the run's start and its bottom edge `drop`
// below the baseline.
struct InlinePictureMetrics {
  double advance = 0;
  double ascent = 0;
  double descent = 0;
  Size size;
  double inset = 0;
  double drop = 0;
};

// Text with pictures laid out as a RichTextView lays it out, without a view (for
// measuring off the user-interface thread).
RichTextLayout layOutRichText(std::u16string text, double width, const RichTextStyle& style,
                              const std::vector<RichTextPicture>& pictures, const InlinePictureMetrics& metrics);
// The number of lines of that layout, with nothing kept.
std::size_t countRichTextLines(std::u16string_view text, double width, const RichTextStyle& style,
                               const std::vector<RichTextPicture>& pictures, const InlinePictureMetrics& metrics);

class RichTextView : public View {
 public:
  explicit RichTextView(Rect frame = {});

  void setStyle(RichTextStyle style);
  const RichTextStyle& style() const { return style_; }
  void setPictureMetrics(InlinePictureMetrics metrics);
  const InlinePictureMetrics& pictureMetrics() const { return pictureMetrics_; }
  // The colour of the text outside the links (black), and of the links (blue).
  void setPlainColor(Color color) { plainColor_ = color; }
  const Color& plainColor() const { return plainColor_; }
  void setLinkColor(Color color) { linkColor_ = color; }
  const Color& linkColor() const { return linkColor_; }

  // The text, its links (checked in order; the first link holding a touch wins) and
  // its pictures.
  void setContent(std::u16string text, std::vector<RichTextLink> links, std::vector<RichTextPicture> pictures);
  const std::u16string& text() const { return text_; }
  const std::vector<RichTextLink>& links() const { return links_; }
  const std::vector<RichTextPicture>& pictures() const { return pictures_; }

  // The layout at the view's current width, made once per content, style and width.
  const RichTextLayout& layout() const;
  // The text with its font (the style's size in `fontName`) and colours: the plain
  // colour, and the link colour over every link.
  AttributedText attributedText(const std::string& fontName = "System") const;
  Color colorAt(std::size_t utf16) const;

  // The lines whose top lies inside the view's height.
  std::size_t shownLineCount() const;
  // The first unit the view's height hides (the text's length when it shows all).
  std::size_t shownEnd() const;
  // The link a touch at `p` (own coordinates) lands on: the touch's caret
  // (RichTextLayout::caretAt) inside the link's range, both ends included.
  std::optional<std::size_t> linkAt(Point p) const;
  // A picture's frame in the view (own coordinates).
  Rect pictureFrame(const RichTextPicture& picture) const;

  struct ShownLink {
    std::string text;  // the part a person reads
    Rect rect;         // its first line's part, own coordinates
  };
  // The links the shown lines hold, in order.
  std::vector<ShownLink> shownLinks() const;

  std::optional<std::string> visibleText() const override;
  // The same without the link marks, as a person would say it.
  std::optional<std::string> plainText() const;
  void layoutSubviews() override;

 private:
  std::optional<std::string> readShown(bool markLinks) const;
  void placePictures();
  std::optional<std::string> shownImageName(std::size_t location) const;

  std::u16string text_;
  std::vector<RichTextLink> links_;
  std::vector<RichTextPicture> pictures_;
  RichTextStyle style_;
  InlinePictureMetrics pictureMetrics_;
  Color plainColor_ = Color::black();
  Color linkColor_ = Color{0, 0, 1, 1};
  mutable std::optional<RichTextLayout> layout_;
  std::vector<std::shared_ptr<ImageView>> pictureViews_;
};

}  // namespace platform
