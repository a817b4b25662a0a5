/*
 * Turns a post's message body into the display strings, link entries and heights that a feed row
 * draws from. setMessageBody resets the record and precomputes the reply name ranges, and layOut
 * then measures the folded and unfolded post, the replies, with picture height as a side effect,
 * and the favour names. Every text goes through cook, which puts emoticon pictures in place of
 * their codes in a UTF-16 display string, and then through matchString, which records entries over
 * that string. tempInt carries the index of the reply being measured into matchString.
 */
#include "richfeed/YMTextData.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "richfeed/FeedMetrics.h"
#include "richfeed/FeedText.h"
#include "richfeed/ILRegularExpressionManager.h"
#include "core/Utf16.h"

namespace {

const std::u16string kRepliedWord = u"回复";

// An entry over `range` of `display`, cut at its end; none when it starts beyond it.
std::optional<LinkEntry> entryOver(std::u16string_view display, platform::TextRange range) {
  // For a 5-unit display, {3, 4} becomes {3, 2}, and {5, 1} gives none.
  if (range.location >= display.size()) return std::nullopt;
  range.length = std::min(range.length, display.size() - range.location);
  return LinkEntry{range, platform::toUtf8(display.substr(range.location, range.length))};
}

// A written text cooked: its display string goes in place of what `display` held (a
// buffer the caller may use for text after text), its pictures and UTF-8 display string
// come back. Without codes the display string is the text itself.
struct Cooked {
  std::vector<platform::RichTextPicture> pictures;
  std::string displayUtf8;
};

Cooked cook(std::string writtenUtf8, std::u16string& display) {
  platform::assignUtf16(writtenUtf8, display);
  const auto emoticons = feedtext::emoticonsOf(display);
  // Without codes, display keeps the written text in UTF-16 and the written UTF-8 string is
  // returned unchanged.
  if (emoticons.codes.empty()) return {{}, std::move(writtenUtf8)};
  Cooked out{feedtext::picturesOf(emoticons), {}};
  display = feedtext::displayStringOf(display, emoticons);
  out.displayUtf8 = platform::toUtf8(display);
  return out;
}

float heightOf(std::u16string_view display, const Cooked& text, double width) {
  const auto lines = feedtext::lineCount(display, text.pictures, width);
  // The height is the line count times the style's line pitch, passed through wholePoints.
  return feedmetrics::wholePoints(static_cast<double>(lines) * feedtext::kStyle.linePitch);
}

}  // namespace

void YMTextData::setMessageBody(std::shared_ptr<WFMessageBody> body) {
  // A null body is replaced by an empty one, so the accessors below have a body to read after this
  // call.
  messageBody = body ? std::move(body) : std::make_shared<WFMessageBody>();
  foldOrNot = true;
  hasShow = true;
  // A stored width of -1 makes the next height call for any real width measure the post again.
  postWidth_ = -1;
  showShuoShuo = messageBody->posterContent;
  defineAttrData = findAttrWith(messageBody->posterReplies);
  hasFavour = messageBody->isFavour;
}

std::vector<std::vector<platform::TextRange>> YMTextData::findAttrWith(const std::vector<WFReplyBody>& replies) {
  std::vector<std::vector<platform::TextRange>> out;
  out.reserve(replies.size());
  for (const auto& reply : replies) {
    const std::size_t author = platform::utf16Length(reply.replyUser);
    std::vector<platform::TextRange> names;
    names.reserve(reply.repliedUser.empty() ? 1 : 2);
    names.push_back({0, author});
    if (!reply.repliedUser.empty()) {
      // The replied user's name follows the author and the two UTF-16 units of "回复", so "Ann" and
      // "Bo" give {0, 3} and {5, 2}.
      names.push_back({author + kRepliedWord.size(), platform::utf16Length(reply.repliedUser)});
    }
    out.push_back(std::move(names));
  }
  return out;
}

std::string YMTextData::replyLineOf(const WFReplyBody& reply) {
  std::string line;
  line.reserve(reply.replyUser.size() + reply.repliedUser.size() + reply.replyInfo.size() + 8);
  line += reply.replyUser;
  if (!reply.repliedUser.empty()) line.append("回复").append(reply.repliedUser);
  // This gives "Ann回复Bo:hi", or "Ann:hi" when there is no replied user.
  return line.append(":").append(reply.replyInfo);
}

float YMTextData::calculateShuoshuoHeightWithWidth(float width, bool unfolded) {
  // The text is cooked and its lines counted only when the width changes, so layOut's second call
  // at the same width reuses postLines_.
  if (postWidth_ != width) {
    std::u16string display;
    Cooked text = cook(showShuoShuo, display);
    completionShuoshuo = std::move(text.displayUtf8);
    matchString(display, TextKind::post);
    postLines_ = feedtext::lineCount(display, text.pictures, width - feedmetrics::kTextInset);
    postWidth_ = width;
  }
  // islessLimit is set when the whole post fits in the folded lines, and the cell then hides its
  // fold button.
  islessLimit = postLines_ <= feedtext::kFoldedLines;
  const std::size_t lines = unfolded ? postLines_ : std::min(postLines_, feedtext::kFoldedLines);
  return feedmetrics::wholePoints(static_cast<double>(lines) * feedtext::kStyle.linePitch);
}

float YMTextData::calculateReplyHeightWithWidth(float width) {
  const auto& replies = replyDataSource();
  completionReplySource.reserve(completionReplySource.size() + replies.size());
  attributedDataReply.reserve(attributedDataReply.size() + replies.size());
  float sum = 0;
  std::u16string display;  // one buffer for every line
  for (std::size_t i = 0; i < replies.size(); ++i) {
    // PinlunHeight sums the replies before index kCollapsedReplies; with fewer replies it is not
    // set here, and rowHeight then does not read it.
    if (i == feedmetrics::kCollapsedReplies) PinlunHeight = sum;
    tempInt = i;
    Cooked line = cook(replyLineOf(replies[i]), display);
    // One entry per reply is appended in reply order, so layOutReplies can index these alongside
    // the replies.
    completionReplySource.push_back(std::move(line.displayUtf8));
    matchString(display, TextKind::reply);
    sum += heightOf(display, line, width - feedmetrics::kTextInset) + feedmetrics::kReplyGap;
  }
  // The picture height is computed here, so layOut gets it through the reply step.
  calculateShowImageHeight(width);
  return sum + feedmetrics::kReplyAreaBase;
}

void YMTextData::layOut(float width) {
  shuoshuoHeight = calculateShuoshuoHeightWithWidth(width, false);
  unFoldShuoHeight = calculateShuoshuoHeightWithWidth(width, true);
  replyHeight = calculateReplyHeightWithWidth(width);
  favourHeight = calculateFavourHeightWithWidth(width);
}

float YMTextData::calculateFavourHeightWithWidth(float width) {
  showFavour.clear();
  for (const auto& name : favourArray()) {
    // The names are joined with single commas, which the favour ranges step over.
    if (!showFavour.empty()) showFavour += ',';
    showFavour += name;
  }
  std::u16string display;
  Cooked line = cook(showFavour, display);
  completionFavour = std::move(line.displayUtf8);
  matchString(display, TextKind::favour);
  return heightOf(display, line, width - feedmetrics::kFavourInset);
}

void YMTextData::calculateShowImageHeight(float screenWidth) {
  const std::size_t n = showImageArray().size();
  // With no pictures, showImageHeight keeps whatever value it already had.
  if (n == 0) return;
  // Rows round up: 4 pictures at three per row give 2 rows, so 2 sides plus one gap.
  const std::size_t rows = (n + feedmetrics::kPicturesPerRow - 1) / feedmetrics::kPicturesPerRow;
  const float side = feedmetrics::pictureSide(screenWidth);
  showImageHeight = static_cast<float>(rows) * side + static_cast<float>(rows - 1) * feedmetrics::kPictureGap;
}

float YMTextData::rowHeight() const {
  const float text = foldOrNot ? shuoshuoHeight : unFoldShuoHeight;
  // The collapsed height applies only when hasShow is set and there are more replies than the
  // collapsed list shows.
  const bool collapsed = hasShow && replyDataSource().size() > feedmetrics::kCollapsedReplies;
  const float replies = collapsed ? PinlunHeight + feedmetrics::kReplyAreaBase : replyHeight;
  return text + 10 + 5 + showImageHeight + 20 + replies;
}

void YMTextData::matchString(std::u16string_view display, TextKind kind) {
  switch (kind) {
    case TextKind::post: {
      // matchMobileLink's entries come first and matchWebLink's follow, replacing the last post's
      // entries.
      attributedDataShuoshuo = ILRegularExpressionManager::matchMobileLink(display);
      auto web = ILRegularExpressionManager::matchWebLink(display);
      attributedDataShuoshuo.insert(attributedDataShuoshuo.end(), std::make_move_iterator(web.begin()),
                                    std::make_move_iterator(web.end()));
      break;
    }
    case TextKind::reply: {
      auto entries = ILRegularExpressionManager::matchMobileLink(display);
      auto web = ILRegularExpressionManager::matchWebLink(display);
      entries.reserve(entries.size() + web.size() + (tempInt < defineAttrData.size() ? defineAttrData[tempInt].size() : 0));
      entries.insert(entries.end(), std::make_move_iterator(web.begin()), std::make_move_iterator(web.end()));
      if (tempInt < defineAttrData.size()) {
        for (const auto& range : defineAttrData[tempInt]) {
          // Name ranges are clipped to the display string, and one that starts past its end is
          // dropped.
          if (auto entry = entryOver(display, range)) entries.push_back(std::move(*entry));
        }
      }
      attributedDataReply.push_back(std::move(entries));
      break;
    }
    case TextKind::favour: {
      attributedDataFavour.clear();
      attributedDataFavour.reserve(favourArray().size());
      std::size_t at = 0;
      for (const auto& name : favourArray()) {
        const std::size_t length = platform::utf16Length(name);
        if (auto entry = entryOver(display, {at, length})) attributedDataFavour.push_back(std::move(*entry));
        // Each step skips a name and its comma, so "Al" and "Bea" give {0, 2} and {3, 3}.
        at += length + 1;
      }
      break;
    }
  }
}

// These read straight from messageBody, which setMessageBody sets.
std::vector<WFReplyBody>& YMTextData::replyDataSource() { return messageBody->posterReplies; }
const std::vector<WFReplyBody>& YMTextData::replyDataSource() const { return messageBody->posterReplies; }
std::vector<std::string>& YMTextData::favourArray() { return messageBody->posterFavour; }
const std::vector<std::string>& YMTextData::showImageArray() const { return messageBody->posterPostImage; }
