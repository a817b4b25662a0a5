#pragma once
// The layout cache of one feed row: it turns a post into the display strings, link
// entries and heights that the feed cells draw and the feed screens use as row heights.
//
// The host gives it a post (setMessageBody), then computes, with the width of its
// view: shuoshuoHeight (folded), unFoldShuoHeight (unfolded), replyHeight and
// favourHeight. The computation touches no view, so a host may run it on a background
// queue and hand the finished record to the user-interface thread. After appending a
// reply the host gives the post again and empties completionReplySource and
// attributedDataReply before computing replyHeight again (the computation appends).
//
// Display strings are the texts with each emoticon code replaced by one space; link
// entries are ranges of them in UTF-16 code units. A reply line is "author:text", or
// "author回复user:text" when it answers a user.
//
// Where the data is unsound it is made safe: a name range that falls outside its reply
// line is cut at the line's end, or dropped when it starts beyond it; a like name
// likewise on the likes line.

#include <memory>
#include <string>
#include <vector>

#include "richfeed/LinkEntry.h"
#include "richfeed/WFMessageBody.h"
#include "views/TextUnits.h"

class YMTextData {
 public:
  enum class TextKind { post = 0, favour = 1, reply = 2 };

  // Keeps the post and resets the row to folded text and collapsed replies; computes
  // no height.
  void setMessageBody(std::shared_ptr<WFMessageBody> body);
  // For each reply, the ranges of its names in its reply line: the author's, then the
  // answered user's.
  static std::vector<std::vector<platform::TextRange>> findAttrWith(const std::vector<WFReplyBody>& replies);
  // The reply line of a reply, as written (with its codes).
  static std::string replyLineOf(const WFReplyBody& reply);

  // The post text's height at the view width `width` (text width - 80): 25 points a
  // line, at most four folded. Sets completionShuoshuo, attributedDataShuoshuo and
  // islessLimit. The text is laid out once per width; both fold states read it.
  float calculateShuoshuoHeightWithWidth(float width, bool unfolded);
  // The reply area's height: 90, plus each reply line's height and a 5-point gap.
  // Appends each line's display string and link entries, sets PinlunHeight for three
  // replies or more, and the picture height.
  float calculateReplyHeightWithWidth(float width);
  // The likes line's height at text width `width` - 70; fills completionFavour and
  // attributedDataFavour.
  float calculateFavourHeightWithWidth(float width);
  // The record laid out at `width` as a feed shows it: shuoshuoHeight and
  // unFoldShuoHeight, replyHeight and favourHeight. Once per record.
  void layOut(float width);
  // The picture grid's height for a screen `screenWidth` wide: three pictures a row.
  void calculateShowImageHeight(float screenWidth);

  // The row's height: the post text in its fold state, 35 points of gaps, the
  // pictures, and the replies: the first two (PinlunHeight + 90) while the list is
  // collapsed and longer than two, else the whole reply area.
  float rowHeight() const;

  // The post's own lists, shared: what the host appends to the post shows here.
  std::vector<WFReplyBody>& replyDataSource();
  const std::vector<WFReplyBody>& replyDataSource() const;
  std::vector<std::string>& favourArray();
  const std::vector<std::string>& showImageArray() const;

  std::shared_ptr<WFMessageBody> messageBody = std::make_shared<WFMessageBody>();  // never none
  float replyHeight = 0;
  float shuoshuoHeight = 0;
  float unFoldShuoHeight = 0;
  // The first two reply lines with their gaps; kept for a post of three replies or more
  // (stored rows may read it), 0 otherwise.
  float PinlunHeight = 0;
  float favourHeight = 0;
  float showImageHeight = 0;
  std::vector<std::string> completionReplySource;
  std::vector<std::vector<LinkEntry>> attributedDataReply;
  std::vector<LinkEntry> attributedDataShuoshuo;
  std::vector<LinkEntry> attributedDataFavour;
  std::vector<std::vector<platform::TextRange>> defineAttrData;
  bool hasFavour = false;
  bool foldOrNot = true;  // the post text shows folded
  std::string showShuoShuo;
  std::string completionShuoshuo;
  std::string showFavour;
  std::string completionFavour;
  bool islessLimit = false;  // the unfolded text has four lines or fewer
  bool hasShow = true;       // the reply list shows only its first two

 private:
  // Fills the link entries of `display` for the text of that kind.
  void matchString(std::u16string_view display, TextKind kind);

  std::size_t tempInt = 0;  // the reply line being laid out
  float postWidth_ = -1;    // the width the post text was laid out at (-1: not yet)
  std::size_t postLines_ = 0;
};
