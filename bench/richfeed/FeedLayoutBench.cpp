// Laying out a feed of 1,000 posts (display strings, link entries, and the heights of
// the text folded and unfolded, the replies and the likes, as a feed screen computes
// them) against the floor of that work: ICU's regular-expression scan of the same
// texts alone (the emoticon codes of every text, the phone numbers and web addresses
// of the post texts and reply lines), with the patterns compiled once and the texts
// already in UTF-16. Goal: the layout within twice the floor.

#include <benchmark/benchmark.h>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "richfeed/YMTextData.h"
#include "core/Utf16.h"

namespace {

constexpr float kScreenWidth = 375;

// 1,000 posts as a parents' question feed holds them: sentences of Chinese with
// emoticon codes, now and then a phone number or a web address; up to six replies,
// some answering a user; up to eight likes; up to nine pictures.
std::vector<std::shared_ptr<WFMessageBody>> feedPosts() {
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
  for (int i = 0; i < 1000; ++i) {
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

const std::vector<std::shared_ptr<WFMessageBody>>& posts() {
  static const auto feed = feedPosts();
  return feed;
}

void BM_LayOutFeed(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& post : posts()) {
      YMTextData row;
      row.setMessageBody(post);
      row.shuoshuoHeight = row.calculateShuoshuoHeightWithWidth(kScreenWidth, false);
      row.unFoldShuoHeight = row.calculateShuoshuoHeightWithWidth(kScreenWidth, true);
      row.replyHeight = row.calculateReplyHeightWithWidth(kScreenWidth);
      row.favourHeight = row.calculateFavourHeightWithWidth(kScreenWidth);
      benchmark::DoNotOptimize(row.rowHeight());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(posts().size()));
}
BENCHMARK(BM_LayOutFeed)->Unit(benchmark::kMillisecond);

// The texts the layout scans, in UTF-16: each post's text, its reply lines and its
// likes line.
struct ScanTexts {
  std::vector<icu::UnicodeString> emoticonOnly;  // likes lines
  std::vector<icu::UnicodeString> allPatterns;   // post texts and reply lines
};

ScanTexts scanTexts() {
  ScanTexts out;
  for (const auto& post : posts()) {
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

void BM_RegexScanFloor(benchmark::State& state) {
  const ScanTexts texts = scanTexts();
  const char16_t* sources[] = {
      u"\\[em:(\\d+):\\]",
      u"(\\(86\\))?(13[0-9]|15[0-35-9]|18[0125-9])\\d{8}",
      u"((http[s]{0,1}|ftp)://[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)|"
      u"(www.[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)",
  };
  const std::uint32_t flags[] = {UREGEX_CASE_INSENSITIVE, UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL,
                                 UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL};
  std::vector<std::unique_ptr<icu::RegexPattern>> patterns;
  std::vector<std::unique_ptr<icu::RegexMatcher>> matchers;
  for (int i = 0; i < 3; ++i) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    patterns.emplace_back(icu::RegexPattern::compile(icu::UnicodeString(sources[i]), flags[i], where, status));
    matchers.emplace_back(patterns.back()->matcher(status));
    if (U_FAILURE(status)) {
      state.SkipWithError("a pattern did not compile");
      return;
    }
  }
  auto scan = [](icu::RegexMatcher& matcher, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    matcher.reset(text);
    int found = 0;
    while (matcher.find(status)) found += matcher.end(status) - matcher.start(status);
    return found;
  };
  for (auto _ : state) {
    int found = 0;
    for (const auto& text : texts.allPatterns) {
      for (auto& matcher : matchers) found += scan(*matcher, text);
    }
    for (const auto& text : texts.emoticonOnly) found += scan(*matchers[0], text);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(posts().size()));
}
BENCHMARK(BM_RegexScanFloor)->Unit(benchmark::kMillisecond);

}  // namespace
