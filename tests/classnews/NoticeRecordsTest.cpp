// The notice records, the unread counter's text-to-number rule and the outbox row height.
#include <gtest/gtest.h>

#include <climits>

#include "model/NewCount.h"
#include "classnews/NewsModel.h"
#include "classnews/TRNewParser.h"
#include "controllers/Screen.h"
#include "model/RecordMapper.h"

namespace {

TEST(NewCountTest, TheCountIsTheTextsLeadingNumber) {
  struct Case {
    model::Text text;
    int value;
  };
  const Case cases[] = {
      {std::nullopt, 0}, {"3", 3},     {"0", 0},        {"-2", -2},       {"abc", 0},
      {"", 0},           {" 7", 7},    {"12abc", 12},   {"+5", 5},        {"-", 0},
      {"99999999999", INT_MAX},        {"-99999999999", INT_MIN},
  };
  for (const auto& c : cases) {
    NewCount count{c.text};
    EXPECT_EQ(count.intValue(), c.value) << c.text.value_or("(unset)");
  }
}

TEST(NewCountTest, OneSharedCounterAndReplyRowsOfTheSameRecord) {
  EXPECT_EQ(&NewCount::share(), &NewCount::share());
  auto rows = model::mapRecords<NewCount>(platform::Json::parse(R"([{"sumcolumn": 4}, {"other": "1"}])"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].sumcolumn, "4");
  EXPECT_EQ(rows[1].sumcolumn, std::nullopt);
}

TEST(NewCountTest, AReadNoticeLowersTheCountOnlyWhenItWasUnreadAndNeverBelowZero) {
  struct Case {
    model::Text before;
    bool wasUnread;
    model::Text after;
  };
  const Case cases[] = {
      {"3", true, "2"},         {"1", true, "0"},   {"3", false, "3"},        {"0", true, "0"},
      {std::nullopt, true, std::nullopt},          {"abc", true, "abc"},     {"-2", true, "-2"},
      {"12 条", true, "11"},
  };
  for (const auto& c : cases) {
    NewCount count{c.before};
    count.noticeRead(c.wasUnread);
    EXPECT_EQ(count.sumcolumn, c.after) << c.before.value_or("(unset)") << (c.wasUnread ? " unread" : " read");
  }
}

TEST(NoticeRecordsTest, RowsMapByTheServersKeys) {
  auto notice = model::mapRecord<NewsModel>(platform::Json::parse(
      R"({"notice_id": 12, "title": "开放日", "content": "周五", "publish_time": "2026-12-11 09:00",
          "publisher_id": "9", "publisher_name": "陈淑兰", "read_yes_no": "2"})"));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->notice_id, "12");
  EXPECT_EQ(notice->title, "开放日");
  EXPECT_EQ(notice->publisher_name, "陈淑兰");
  EXPECT_EQ(notice->read_yes_no, "2");

  auto receipt = model::mapRecord<TRNewParser>(platform::Json::parse(
      R"({"ID": "5", "notice_id": "12", "read_yes_no": "1", "role_type": "1", "sendee_id": "77", "sendee_name": "王小明"})"));
  ASSERT_TRUE(receipt);
  EXPECT_EQ(receipt->ID, "5");
  EXPECT_EQ(receipt->role_type, "1");
  EXPECT_EQ(receipt->sendee_id, "77");
  EXPECT_EQ(receipt->sendee_name, "王小明");
}

TEST(NoticeRecordsTest, AnOutboxRowIs66PointsUntilTheContentWraps) {
  platform::Screen::main().setSize({320, 568});  // 275 points for the content: 18 characters a line at 15
  struct Case {
    model::Text content;
    double height;
  };
  const Case cases[] = {
      {std::nullopt, 66},
      {"", 66},
      {"明天上午九点开家长会", 66},
      {"一二三四五六七八九十一二三四五六七八", 66},         // 18 characters: a full line
      {"一二三四五六七八九十一二三四五六七八九", 36 + 45},  // 19: two lines of 18 points
      {"第一行\n第二行\n第三行", 54 + 45},
  };
  for (const auto& c : cases) {
    NewsModel notice;
    notice.content = c.content;
    EXPECT_DOUBLE_EQ(notice.getheight(), c.height) << c.content.value_or("(unset)");
  }
  platform::Screen::main().setSize(platform::Screen::kDefaultSize);
}

}  // namespace
