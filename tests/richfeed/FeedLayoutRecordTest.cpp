// The whole layout record of a varied feed, against a record written down once
// (data/feed-layout-record.txt): display strings, link entries, name ranges and every
// height, at three widths. The posts mix what the layout treats apart: emoticon codes
// (in any case, touching, broken, with wide digits), phone numbers, web addresses,
// surrogate pairs, combining marks, line breaks of every kind, long words, malformed
// UTF-8, empty names and texts. Any change to the layout that alters a figure shows
// here as the first lines that differ.
//
// After a change meant to alter the record, POND_WRITE_FEED_RECORD=1 writes the file
// anew from the code; the diff is then the change to review.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "richfeed/YMTextData.h"

namespace {

const std::vector<std::string> kFragments = {
    "孩子最近晚上总是不肯睡觉，",
    "老师说要多陪伴孩子阅读绘本。",
    "Our kid loves the music class.",
    "[em:02:]",
    "[EM:15:]",
    "[em:03:][em:07:]",
    "[em:１２:]",
    "[em::]",
    "[em:4",
    "电话13800000000",
    "(86)15912345678",
    "1380000000012345",
    "详见http://www.pondlet.cn:8080/qa/list?id=12",
    "HTTPS://Pondlet.CN/a~b!c",
    "ftp://files.pondlet.cn",
    "www.pondlet.cn/read",
    "WWW.x.y",
    "wwwww.pondlet.com.cn",
    "😀",
    "👩‍👧",
    "e\u0301te\u0301",
    "第一行\n第二行",
    "回车\r\n换行",
    "\u2028分段\u2029",
    "supercalifragilisticexpialidocioussupercalifragilisticexpialidocious",
    "\t\x01控制",
    "\xff\xfe坏字节\xe4\xb8",
    "ＡＢＣ１２３",
    "  ",
};

const std::vector<std::string> kNames = {"王芳", "李老师", "晓雯妈妈", "Amy", "😀小明", "", "a\u0301b", "电话13800000000"};

std::vector<std::shared_ptr<WFMessageBody>> variedPosts() {
  std::mt19937 random(36);
  auto pick = [&](const auto& list) { return list[random() % list.size()]; };
  auto text = [&](unsigned parts) {
    std::string out;
    for (unsigned i = 0; i < parts; ++i) out += pick(kFragments);
    return out;
  };
  std::vector<std::shared_ptr<WFMessageBody>> posts;
  for (int i = 0; i < 60; ++i) {
    auto post = std::make_shared<WFMessageBody>();
    post->posterContent = text(random() % 14);
    post->posterPostImage.assign(random() % 10, "ppp111.png");
    for (unsigned r = random() % 6; r > 0; --r) {
      post->posterReplies.push_back({pick(kNames), random() % 2 ? pick(kNames) : "", text(random() % 4)});
    }
    for (unsigned l = random() % 9; l > 0; --l) post->posterFavour.push_back(pick(kNames));
    posts.push_back(std::move(post));
  }
  return posts;
}

void writeEntries(std::ostream& out, const char* what, const std::vector<LinkEntry>& entries) {
  out << "  " << what << ":";
  for (const auto& e : entries) out << " {" << e.range.location << "," << e.range.length << " " << e.text << "}";
  out << "\n";
}

// One post laid out at one width, each field of the record on a line of its own.
std::string recordOf(const std::shared_ptr<WFMessageBody>& post, float width) {
  YMTextData row;
  row.setMessageBody(post);
  row.layOut(width);
  std::ostringstream out;
  out << "  post: " << row.completionShuoshuo << "\n";
  writeEntries(out, "post links", row.attributedDataShuoshuo);
  out << "  heights: folded " << row.shuoshuoHeight << " unfolded " << row.unFoldShuoHeight << " fits "
      << row.islessLimit << " replies " << row.replyHeight << " first two " << row.PinlunHeight << " pictures "
      << row.showImageHeight << " likes " << row.favourHeight << " row " << row.rowHeight() << "\n";
  for (std::size_t i = 0; i < row.completionReplySource.size(); ++i) {
    out << "  reply " << i << ": " << row.completionReplySource[i] << "\n";
    writeEntries(out, "reply links", row.attributedDataReply[i]);
  }
  out << "  name ranges:";
  for (const auto& names : row.defineAttrData) {
    out << " [";
    for (const auto& r : names) out << " " << r.location << "," << r.length;
    out << " ]";
  }
  out << "\n  likes: " << row.completionFavour << "\n";
  writeEntries(out, "like links", row.attributedDataFavour);
  return out.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FeedLayoutRecordTest, AVariedFeedLaysOutAsRecorded) {
  std::string record;
  const auto posts = variedPosts();
  for (std::size_t i = 0; i < posts.size(); ++i) {
    for (float width : {320.0f, 375.0f, 414.0f}) {
      record += "post " + std::to_string(i) + " at " + std::to_string(static_cast<int>(width)) + "\n";
      record += recordOf(posts[i], width);
    }
  }
  if (std::getenv("POND_WRITE_FEED_RECORD") != nullptr) {
    std::ofstream(POND_FEED_RECORD, std::ios::binary) << record;
    GTEST_SKIP() << "wrote " << POND_FEED_RECORD;
  }
  std::ifstream in(POND_FEED_RECORD, std::ios::binary);
  ASSERT_TRUE(in) << "no record at " << POND_FEED_RECORD;
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto want = linesOf(expected);
  const auto got = linesOf(record);
  int shown = 0;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()) && shown < 5; ++i) {
    const std::string w = i < want.size() ? want[i] : "(none)";
    const std::string g = i < got.size() ? got[i] : "(none)";
    if (w != g) {
      ADD_FAILURE() << "line " << i + 1 << "\n recorded: " << w << "\n      now: " << g;
      ++shown;
    }
  }
  EXPECT_EQ(want.size(), got.size());
}

}  // namespace
