/*
 * Tests YMTextData, which takes a WFMessageBody through setMessageBody and derives the display
 * strings, link entries and heights a feed row lays out with. Each test builds a post, hands it to
 * a row, calls the row's measuring methods and compares the strings, ranges and heights they
 * leave. entriesOf turns the row's LinkEntry lists into readable entries by running the phone and
 * web patterns of ILRegularExpressionManager over the same display text. Widths 320 and 375 are
 * both measured, with 25 points a text line and 30 a reply.
 */
#include <gtest/gtest.h>

#include "richfeed/ILRegularExpressionManager.h"
#include "richfeed/YMTextData.h"
#include "core/Utf16.h"

namespace {

using platform::TextRange;

// Used to build long texts, such as the 64 to 90 character runs that fill four to six lines.
std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// A link entry as a test reads it: what kind of text it covers, where, and its text.
struct Entry {
  // The kind is not stored in LinkEntry. entriesOf infers it, and anything neither pattern finds
  // is called a name.
  std::string kind;  // "phone", "web" or "name"
  TextRange range;
  std::string text;
  bool operator==(const Entry&) const = default;
};

// Lets gtest print each entry in a failed vector comparison as kind, range and text.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << e.kind << " {" << e.range.location << ", " << e.range.length << "} " << e.text;
}

// The kind of each entry, told by the pattern that finds its text in the display string.
std::vector<Entry> entriesOf(const std::vector<LinkEntry>& links, const std::string& display) {
  // Ranges are in UTF-16 units, so the patterns run on UTF-16 text. An emoji counts twice: in
  // "😀宝宝13800000000 " the number starts at 4, not 3.
  const auto text = platform::toUtf16(display);
  auto isAmong = [](const LinkEntry& e, const std::vector<LinkEntry>& found) {
    return std::find(found.begin(), found.end(), e) != found.end();
  };
  const auto phones = ILRegularExpressionManager::matchMobileLink(text);
  const auto webs = ILRegularExpressionManager::matchWebLink(text);
  std::vector<Entry> out;
  for (const auto& e : links) {
    // Phone is checked first, so an entry both patterns found counts as a phone.
    out.push_back({isAmong(e, phones) ? "phone" : isAmong(e, webs) ? "web" : "name", e.range, e.text});
  }
  return out;
}

struct Heights {
  float folded;
  float unfolded;
};

TEST(YMTextDataTest, APostTextGivesItsDisplayStringLinksAndHeightsAtBothWidths) {
  struct Case {
    std::string name;
    std::string written;
    std::string display;
    std::vector<Entry> entries;
    Heights at320;
    Heights at375;
  };
  // Heights grow 25 per line. Folded stops at 100, four lines, while unfolded keeps counting: 70
  // characters at 320 is five lines, 100 folded and 125 unfolded. Each [em:NN:] code becomes one
  // space; codes not of that shape stay as written.
  const std::vector<Case> cases = {
      {"emoticon at the start", "[em:02:]早上好", " 早上好", {}, {25, 25}, {25, 25}},
      {"emoticon at the end", "谢谢老师[em:03:]", "谢谢老师 ", {}, {25, 25}, {25, 25}},
      {"emoticons back to back", "好[em:01:][em:02:]", "好  ", {}, {25, 25}, {25, 25}},
      {"malformed codes stay as written", "[em:ab:]和[em:02]", "[em:ab:]和[em:02]", {}, {25, 25}, {25, 25}},
      {"a phone number inside a word",
       "请拨打abc13800000000def联系",
       "请拨打abc13800000000def联系",
       {{"phone", {6, 11}, "13800000000"}},
       {25, 25},
       {25, 25}},
      {"a web address with a port and a path, over two lines",
       "详见http://www.pondlet.cn:8080/news/list?id=3&p=1",
       "详见http://www.pondlet.cn:8080/news/list?id=3&p=1",
       {{"web", {2, 45}, "http://www.pondlet.cn:8080/news/list?id=3&p=1"}},
       {50, 50},
       {50, 50}},
      {"phone before web, each in order",
       "官网www.pondlet.cn 电话(86)18612345678或15912345678",
       "官网www.pondlet.cn 电话(86)18612345678或15912345678",
       {{"phone", {19, 15}, "(86)18612345678"},
        {"phone", {35, 11}, "15912345678"},
        {"web", {2, 14}, "www.pondlet.cn"}},
       {50, 50},
       {50, 50}},
      {"an @name is no link in the feed", "@小明 明天带水彩笔", "@小明 明天带水彩笔", {}, {25, 25}, {25, 25}},
      {"only emoticons", "[em:01:][em:02:][em:03:]", "   ", {}, {25, 25}, {25, 25}},
      {"empty", "", "", {}, {0, 0}, {0, 0}},
      {"outside the Basic Multilingual Plane",
       "😀宝宝13800000000[em:04:]",
       "😀宝宝13800000000 ",
       {{"phone", {4, 11}, "13800000000"}},
       {25, 25},
       {25, 25}},
      {"exactly four lines at 320", repeat("园", 64), repeat("园", 64), {}, {100, 100}, {100, 100}},
      {"five lines at 320, four at 375", repeat("园", 70), repeat("园", 70), {}, {100, 125}, {100, 100}},
      // Sixteen characters a line at 320 (240 across), seventeen would need 255.
      {"65 characters, five lines at 320", repeat("园", 65), repeat("园", 65), {}, {100, 125}, {100, 100}},
      {"68 characters, five lines at 320", repeat("园", 68), repeat("园", 68), {}, {100, 125}, {100, 100}},
      {"six lines at 320", repeat("园", 90), repeat("园", 90), {}, {100, 150}, {100, 125}},
      {"line breaks", "一\n二\n\n四\n五", "一\n二\n\n四\n五", {}, {100, 125}, {100, 125}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (float width : {320.0f, 375.0f}) {
      SCOPED_TRACE(width);
      auto post = std::make_shared<WFMessageBody>();
      post->posterContent = c.written;
      YMTextData row;
      row.setMessageBody(post);
      const Heights expected = width == 320 ? c.at320 : c.at375;
      EXPECT_EQ(row.calculateShuoshuoHeightWithWidth(width, false), expected.folded);
      EXPECT_EQ(row.calculateShuoshuoHeightWithWidth(width, true), expected.unfolded);
      // islessLimit is true exactly when the unfolded text fits in four lines, 100 points.
      EXPECT_EQ(row.islessLimit, expected.unfolded <= 100);
      EXPECT_EQ(row.completionShuoshuo, c.display);
      EXPECT_EQ(entriesOf(row.attributedDataShuoshuo, row.completionShuoshuo), c.entries);
    }
  }
}

TEST(YMTextDataTest, ReplyLinesCarryTheirNamesAndLinksAndANameOutsideItsLineIsCutOrDropped) {
  auto post = std::make_shared<WFMessageBody>();
  post->posterReplies = {
      {"王芳", "", "好的"},
      {"李老师", "王芳", "请打13800000000"},
      {"[em:01:][em:02:][em:03:]", "小红", ""},  // names written with codes: the line is shorter
      {"😀妈妈", "", "[em:02:]谢谢"},
  };
  YMTextData row;
  row.setMessageBody(post);
  // Ranges of the replier's name and the replied-to name in the second line: three units at 0,
  // then two at 5, after the three-unit name and the two-character joining word.
  EXPECT_EQ(row.defineAttrData[1], (std::vector<TextRange>{{0, 3}, {5, 2}}));
  // A reply block is 90 plus 30 for each reply line; here there are four lines.
  EXPECT_EQ(row.calculateReplyHeightWithWidth(320), 90 + 4 * 30);
  EXPECT_EQ(row.PinlunHeight, 60);

  // Lines read "name:text", or "name回复name:text" for a reply to someone. Codes in names and texts
  // become spaces, which shortens the third line to 8 units.
  const std::vector<std::string> lines = {"王芳:好的", "李老师回复王芳:请打13800000000", "   回复小红:", "😀妈妈: 谢谢"};
  const std::vector<std::vector<Entry>> entries = {
      {{"name", {0, 2}, "王芳"}},
      {{"phone", {10, 11}, "13800000000"}, {"name", {0, 3}, "李老师"}, {"name", {5, 2}, "王芳"}},
      {{"name", {0, 8}, "   回复小红:"}},
      {{"name", {0, 4}, "😀妈妈"}},
  };
  ASSERT_EQ(row.completionReplySource, lines);
  ASSERT_EQ(row.attributedDataReply.size(), 4u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(entriesOf(row.attributedDataReply[i], lines[i]), entries[i]) << "reply " << i;
  }

  // A reply the host appends without giving the post again has no names yet: its line
  // is still laid out, with its links.
  post->posterReplies.push_back({"赵磊", "", "13912345678"});
  // Clearing the cached lines and entries makes calculateReplyHeightWithWidth rebuild them, now
  // including the appended reply.
  row.completionReplySource.clear();
  row.attributedDataReply.clear();
  EXPECT_EQ(row.calculateReplyHeightWithWidth(320), 90 + 5 * 30);
  // The phone starts at 3, after a two-character name and its colon. No name entry appears because
  // defineAttrData was built before the reply was appended.
  EXPECT_EQ(entriesOf(row.attributedDataReply[4], row.completionReplySource[4]),
            (std::vector<Entry>{{"phone", {3, 11}, "13912345678"}}));
}

TEST(YMTextDataTest, ACollapsedRowOfFewerThanThreeRepliesMeasuresTheRepliesItShows) {
  struct Case {
    std::size_t replies;
    float replyHeight;
    float pinlun;
    float collapsedRow;  // with a one-line text and no pictures
    float expandedRow;
  };
  // Collapsed rows with three or more replies use PinlunHeight 60 plus 90 instead of the full
  // reply block: 25 + 35 + 60 + 90 rather than 25 + 35 + 180. With fewer than three, PinlunHeight
  // is 0 and both states measure the same.
  const Case cases[] = {
      {0, 90, 0, 25 + 35 + 90, 25 + 35 + 90},
      {1, 120, 0, 25 + 35 + 120, 25 + 35 + 120},
      {2, 150, 0, 25 + 35 + 150, 25 + 35 + 150},
      {3, 180, 60, 25 + 35 + 60 + 90, 25 + 35 + 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replies);
    auto post = std::make_shared<WFMessageBody>();
    post->posterContent = "今天的活动很精彩";
    for (std::size_t i = 0; i < c.replies; ++i) post->posterReplies.push_back({"王芳", "", "谢谢老师"});
    YMTextData row;
    row.setMessageBody(post);
    row.shuoshuoHeight = row.calculateShuoshuoHeightWithWidth(320, false);
    row.unFoldShuoHeight = row.calculateShuoshuoHeightWithWidth(320, true);
    row.replyHeight = row.calculateReplyHeightWithWidth(320);
    EXPECT_EQ(row.replyHeight, c.replyHeight);
    EXPECT_EQ(row.PinlunHeight, c.pinlun);
    EXPECT_EQ(row.rowHeight(), c.collapsedRow);
    // hasShow false gives the expanded height, in which every reply line counts.
    row.hasShow = false;
    EXPECT_EQ(row.rowHeight(), c.expandedRow);
  }
}

TEST(YMTextDataTest, PicturesAreThreeToARowWithSidesCutToWholePoints) {
  struct Case {
    std::size_t pictures;
    float at320;  // side 70
    float at375;  // side 83.75, cut to 83
  };
  // The side is a quarter of the width less 40: 70 at 320, and 83.75 cut to 83 at 375. Rows hold
  // three pictures with 10 between rows. Ten pictures at 375 make four rows: 4 × 83 + 3 × 10 =
  // 362.
  const Case cases[] = {
      {0, 0, 0}, {1, 70, 83}, {3, 70, 83}, {4, 150, 176}, {7, 230, 269}, {9, 230, 269}, {10, 310, 362},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pictures);
    for (float width : {320.0f, 375.0f}) {
      auto post = std::make_shared<WFMessageBody>();
      post->posterPostImage.assign(c.pictures, "ppp111.png");
      YMTextData row;
      row.setMessageBody(post);
      // showImageHeight is only set as a side effect of calculateReplyHeightWithWidth, so the test
      // calls it and ignores its result.
      row.calculateReplyHeightWithWidth(width);
      EXPECT_EQ(row.showImageHeight, width == 320 ? c.at320 : c.at375) << width;
    }
  }
}

TEST(YMTextDataTest, TheLikesLineJoinsTheNamesAndNamesEachOne) {
  struct Case {
    std::vector<std::string> names;
    std::string display;
    std::vector<Entry> entries;
    float at320;  // 250 across: sixteen characters a line
    float at375;  // 305 across: twenty
  };
  // Names are joined with commas, and each name's range is measured as written. At 320 there are
  // 250 points across, so 17 characters of 15 points (255) need a second line. At 375 there are
  // 305 points, so 21 characters (315) wrap.
  const Case cases[] = {
      {{}, "", {}, 0, 0},
      {{"A", "小红"}, "A,小红", {{"name", {0, 1}, "A"}, {"name", {2, 2}, "小红"}}, 25, 25},
      // Counted on the names as written: a name with a code runs past the shorter line.
      {{"[em:02:]", "小明"}, " ,小明", {{"name", {0, 4}, " ,小明"}}, 25, 25},
      {{repeat("园", 17)}, repeat("园", 17), {{"name", {0, 17}, repeat("园", 17)}}, 50, 25},
      {{repeat("园", 20)}, repeat("园", 20), {{"name", {0, 20}, repeat("园", 20)}}, 50, 25},
      {{repeat("园", 21)}, repeat("园", 21), {{"name", {0, 21}, repeat("园", 21)}}, 50, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    for (float width : {320.0f, 375.0f}) {
      SCOPED_TRACE(width);
      auto post = std::make_shared<WFMessageBody>();
      post->posterFavour = c.names;
      YMTextData row;
      row.setMessageBody(post);
      EXPECT_EQ(row.calculateFavourHeightWithWidth(width), width == 320 ? c.at320 : c.at375);
      EXPECT_EQ(row.completionFavour, c.display);
      EXPECT_EQ(entriesOf(row.attributedDataFavour, row.completionFavour), c.entries);
    }
  }
}

TEST(YMTextDataTest, TheRecordSharesThePostsListsAndGivingThePostAgainResetsTheRow) {
  auto post = std::make_shared<WFMessageBody>();
  post->posterReplies = {{"王芳", "", "好"}};
  post->isFavour = true;
  YMTextData row;
  row.setMessageBody(post);
  // hasFavour is copied from the post's isFavour when the post is given.
  EXPECT_TRUE(row.hasFavour);
  post->posterReplies.push_back({"李明", "王芳", "好的"});
  post->posterFavour.push_back("李明");
  // The reply and likes lists are read from the post each time they are asked for, so later pushes
  // show at once.
  EXPECT_EQ(row.replyDataSource().size(), 2u);
  EXPECT_EQ(row.favourArray(), (std::vector<std::string>{"李明"}));
  // defineAttrData is built only in setMessageBody, so it still holds one reply's names.
  EXPECT_EQ(row.defineAttrData.size(), 1u);

  row.foldOrNot = false;
  row.hasShow = false;
  // Giving the post again rebuilds the names and sets the fold and show flags back to true.
  row.setMessageBody(post);
  EXPECT_TRUE(row.foldOrNot);
  EXPECT_TRUE(row.hasShow);
  EXPECT_EQ(row.defineAttrData.size(), 2u);
}

}  // namespace
