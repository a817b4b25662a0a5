// Laying out a feed of 1,000 posts (display strings, link entries, and the heights of
// the text folded and unfolded, the replies and the likes, as a feed screen computes
// them) against the floor of that work: ICU's regular-expression scan of the same
// texts alone (the emoticon codes of every text, the phone numbers and web addresses
// of the post texts and reply lines), with the patterns compiled once, the texts
// already in UTF-16, and the same pre-check as the layout's, which skips ICU for a
// text that lacks what every match of a pattern holds. Goal: the layout within 2 times
// the floor for 1,000 posts. The growth from 1,000 to 10,000 to 100,000 posts is
// printed too. The layout itself finds emoticon codes and phone numbers in one pass of
// its own (the same matches as ICU's, which the rich-text fuzzer checks), so part of
// what it gains on this floor is that pass, not its layout.

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "richfeed/YMTextData.h"
#include "core/Utf16.h"
#include "support/SideBySide.h"

namespace {

constexpr float kScreenWidth = 375;

// Posts as a parents' question feed holds them: sentences of Chinese with
// emoticon codes, now and then a phone number or a web address; up to six replies,
// some answering a user; up to eight likes; up to nine pictures.
std::vector<std::shared_ptr<WFMessageBody>> feedPosts(int count) {
  const std::vector<std::string> sentences = {
      "孩子最近晚上总是不肯睡觉，",    "老师说要多陪伴孩子阅读绘本。", "今天幼儿园的亲子活动非常精彩！",
      "请问小班的孩子需要午睡多久？",  "宝宝挑食怎么办，有什么好办法",  "谢谢专家的耐心解答",
      "明天记得带水彩笔和围裙。",      "Our kid loves the music class.", "周末去公园观察树叶的变化，",
  };
  const std::vector<std::string> extras = {"[em:02:]", "[em:15:]", "[em:03:][em:07:]", "电话13800000000",
                                           "(86)15912345678", "详见http://www.pondlet.cn:8080/qa/list?id=12",
                                           "www.pondlet.cn/read", "😀"};
  const std::vector<std::string> names = {"王芳", "李老师", "张园长", "晓雯妈妈", "小明爸爸", "陈医生", "Amy"};
  std::mt19937 random(1000);
  auto pick = [&](const auto& list) { return list[random() % list.size()]; };
  auto text = [&](int parts) {
    std::string out;
    for (int i = 0; i < parts; ++i) out += random() % 3 == 0 ? pick(extras) : pick(sentences);
    return out;
  };
  std::vector<std::shared_ptr<WFMessageBody>> posts;
  for (int i = 0; i < count; ++i) {
    auto post = std::make_shared<WFMessageBody>();
    post->posterName = pick(names);
    post->posterContent = text(1 + static_cast<int>(random() % 12));
    post->posterPostImage.assign(random() % 10, "ppp111.png");
    for (unsigned r = random() % 7; r > 0; --r) {
      post->posterReplies.push_back({pick(names), random() % 2 ? pick(names) : "", text(1 + static_cast<int>(random() % 3))});
    }
    for (unsigned l = random() % 9; l > 0; --l) post->posterFavour.push_back(pick(names));
    posts.push_back(std::move(post));
  }
  return posts;
}

using Posts = std::vector<std::shared_ptr<WFMessageBody>>;

std::size_t layOutFeed(const Posts& posts) {
  std::size_t rows = 0;
  for (const auto& post : posts) {
    YMTextData row;
    row.setMessageBody(post);
    row.layOut(kScreenWidth);
    rows += row.rowHeight() > 0;
  }
  return rows;
}

// The texts the layout scans, in UTF-16: each post's text, its reply lines and its
// likes line.
struct ScanTexts {
  std::vector<icu::UnicodeString> emoticonOnly;  // likes lines
  std::vector<icu::UnicodeString> allPatterns;   // post texts and reply lines
};

ScanTexts scanTexts(const Posts& posts) {
  ScanTexts out;
  for (const auto& post : posts) {
    auto unicode = [](const std::string& s) {
      const auto units = platform::toUtf16(s);
      return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
    };
    out.allPatterns.push_back(unicode(post->posterContent));
    for (const auto& reply : post->posterReplies) out.allPatterns.push_back(unicode(YMTextData::replyLineOf(reply)));
    std::string likes;
    for (const auto& name : post->posterFavour) likes += (likes.empty() ? "" : ",") + name;
    out.emoticonOnly.push_back(unicode(likes));
  }
  return out;
}

// The layout's pre-check: what every match of the pattern holds ("[" for an emoticon
// code, an ASCII "1" for a phone number, "://" or a "w" for a web address).
bool couldMatch(int pattern, const icu::UnicodeString& text) {
  switch (pattern) {
    case 0:
      return text.indexOf(u'[') >= 0;
    case 1:
      return text.indexOf(u'1') >= 0;
    default:
      return text.indexOf(u'w') >= 0 || text.indexOf(u'W') >= 0 || text.indexOf(u"://", 3, 0) >= 0;
  }
}

class RegexScan {
 public:
  RegexScan() {
    const char16_t* sources[] = {
        u"\\[em:(\\d+):\\]",
        u"(\\(86\\))?(13[0-9]|15[0-35-9]|18[0125-9])\\d{8}",
        u"((http[s]{0,1}|ftp)://[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)|"
        u"(www.[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)",
    };
    const std::uint32_t flags[] = {UREGEX_CASE_INSENSITIVE, UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL,
                                   UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL};
    for (int i = 0; i < 3; ++i) {
      UErrorCode status = U_ZERO_ERROR;
      UParseError where{};
      patterns_.emplace_back(icu::RegexPattern::compile(icu::UnicodeString(sources[i]), flags[i], where, status));
      matchers_.emplace_back(patterns_.back()->matcher(status));
      if (U_FAILURE(status)) std::abort();
    }
  }

  int scan(const ScanTexts& texts) {
    int found = 0;
    for (const auto& text : texts.allPatterns) {
      for (int p = 0; p < 3; ++p) found += scanOne(p, text);
    }
    for (const auto& text : texts.emoticonOnly) found += scanOne(0, text);
    return found;
  }

 private:
  int scanOne(int pattern, const icu::UnicodeString& text) {
    if (!couldMatch(pattern, text)) return 0;
    auto& matcher = *matchers_[static_cast<std::size_t>(pattern)];
    UErrorCode status = U_ZERO_ERROR;
    matcher.reset(text);
    int found = 0;
    while (matcher.find(status)) found += matcher.end(status) - matcher.start(status);
    return found;
  }

  std::vector<std::unique_ptr<icu::RegexPattern>> patterns_;
  std::vector<std::unique_ptr<icu::RegexMatcher>> matchers_;
};

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  RegexScan regex;
  const std::vector<int> sizes = {1000, 10000, 100000};
  std::vector<double> perPost(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const Posts posts = feedPosts(sizes[i]);
    const ScanTexts texts = scanTexts(posts);
    std::size_t seen = 0;
    const bench::Side layout{"layout", [&] { seen += layOutFeed(posts); }};
    const bench::Side floor{"ICU scan", [&] { seen += static_cast<std::size_t>(regex.scan(texts)); }};
    const auto c = bench::compare(layout, floor, sizes[i] == 100000 ? 7 : 21);
    bench::print("feed layout / ICU scan, " + std::to_string(sizes[i]) + " posts", c, i == 0 ? "<= 2" : "");
    perPost[i] = c.appSeconds / sizes[i];
    if (seen == 0) std::printf("nothing laid out\n");
  }
  bench::printGrowth("feed layout, posts", sizes, perPost);
  std::printf("%s\n", bench::machineLoad().c_str());
}
