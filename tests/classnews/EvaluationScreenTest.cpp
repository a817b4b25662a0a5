// The student evaluation screen: an evaluation read back read-only, the teacher's form
// with the server's labels as tags, what a send carries (escaped twice, labels by
// position in the order chosen), a send tapped again while on its way, and refusals.
#include <gtest/gtest.h>

#include <chrono>

#include "EvaluationKit.h"
#include "ToastCases.h"
#include "core/PercentEscape.h"
#include "ui/Palette.h"

namespace evaluationtest {
namespace {

using apptest::AppHarness;
using apptest::successReply;
using platform::Json;
using platform::ScriptedReply;
using platform::reader::Locator;
using std::chrono::milliseconds;

// Both locators find views by the controller's test ids: kText is where the tests type, and kTags
// tells whether the tag strip exists at all.
const Locator kText = Locator::withTestId(DetailViewController::kTextTestId);
const Locator kTags = Locator::withTestId(DetailViewController::kTagsTestId);

// Collects the tag buttons' titles in their order, with "" for a button without one. A screen with
// no tag strip gives an empty list, so it compares equal to a case with no labels.
std::vector<std::string> tagTexts(const DetailViewController& detail) {
  std::vector<std::string> texts;
  if (!detail.tags) return texts;
  for (const auto& tag : detail.tags->titleArray) texts.push_back(tag->currentTitle().value_or(""));
  return texts;
}

// The toast showing now over `host`; it hides after one second.
void expectToast(AppHarness& app, const std::string& text, const std::shared_ptr<platform::View>& host) {
  // Waits for a text-mode HUD and prints the screen's text if none comes. It checks that the HUD
  // hangs on `host`: the window once the detail has been popped, the detail view while it stays.
  // The one-second advance lets the toast hide before the next step.
  ASSERT_TRUE(app.runUntil([&] { return app.hud() && app.hud()->mode == platform::HUDMode::text; }))
      << app.screenText();
  EXPECT_EQ(app.hud()->text, text);
  EXPECT_EQ(app.app().hud->superview(), host);
  app.advance(1000);
}

// Each case opens the grid as teacher or director, taps a student and waits for the read. Only
// rows[0] is shown, and its label list is split at commas into tags. With two rows, the second
// row's text and labels never appear.
TEST(EvaluationScreen, AnEvaluationReadsBackReadOnlyForTeacherAndDirector) {
  struct Case {
    const char* what;
    Json record;
    Json rows;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {"teacher", apptest::teacherRecord(), Json::array({evaluation("午睡能自己叠被子。", "爱劳动,乐于分享")}),
       {"爱劳动", "乐于分享"}},
      {"director", apptest::directorRecord(), Json::array({evaluation("上课专心。", "爱阅读")}), {"爱阅读"}},
      {"two rows: the first shows", apptest::teacherRecord(),
       Json::array({evaluation("第一条", "讲礼貌"), evaluation("第二条", "爱劳动")}), {"讲礼貌"}},
      {"no labels", apptest::teacherRecord(), Json::array({evaluation("只有文字。", "")}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    Opening opening;
    opening.record = c.record;
    app.server().reply(kReadPath, ScriptedReply::json(successReply(c.rows)));
    openGrid(app, opening);
    app.tap("黄俊熙");
    auto detail = topAs<DetailViewController>(app);
    const std::string content = c.rows[0]["evaluate_content"];
    // The read arrives asynchronously, so the content is awaited before settling and checking the
    // read-only state.
    ASSERT_TRUE(app.runUntil([&] { return detail->textView->text() == content; }));
    app.settle();
    EXPECT_FALSE(detail->textView->isEditable());
    EXPECT_EQ(detail->textView->textColor(), platform::Color::black());
    // No bar item on the right means there is no send button in read-only mode.
    EXPECT_TRUE(app.barItems(platform::reader::BarSide::right).empty());
    EXPECT_EQ(tagTexts(*detail), c.tags);
    EXPECT_EQ(app.exists(kTags), !c.tags.empty());
    if (!c.tags.empty()) {
      const auto& first = *detail->tags->titleArray[0];
      // These are fixed layout numbers at the default screen: the first tag at (15, 5) inside a
      // strip at y 173 that is 375 wide and 35 high.
      EXPECT_EQ(first.frame().origin, (platform::Point{15, 5}));
      EXPECT_EQ(first.currentTitleColor(), kBrandOrange);
      EXPECT_EQ(first.borderColor(), kBrandOrange);
      EXPECT_EQ(detail->tags->frame(), (platform::Rect{0, 173, 375, 35}));
      // A tag tapped in read-only mode stays unselected.
      app.tap(c.tags[0]);
      EXPECT_FALSE(first.isSelected());
    }
  }
}

// An empty reply for the director shows the no-evaluation message in place of the hidden text
// view, with neither send button nor tags.
TEST(EvaluationScreen, WithoutAnEvaluationTheDirectorReadsThatThereIsNone) {
  AppHarness app;
  Opening opening;
  opening.record = apptest::directorRecord();
  auto detail = openEvaluation(app, "黄俊熙", Json::array(), opening);
  EXPECT_TRUE(app.shows("宝贝暂无任何评价"));
  EXPECT_TRUE(detail->textView->isHidden());
  EXPECT_TRUE(app.barItems(platform::reader::BarSide::right).empty());
  EXPECT_FALSE(app.exists(kTags));
}

// Labels chosen B, A, C, then B dropped and chosen again go out as A, C, B; the text
// and the list are escaped by the screen and again by the client.
TEST(EvaluationScreen, TheTeacherWritesAnEvaluationWithLabelsInTheOrderChosen) {
  AppHarness app;
  Opening opening;
  opening.labelRows = labels({"讲礼貌", "爱劳动", "守纪律"});
  auto detail = openEvaluation(app, "吴可馨", Json::array(), opening);
  // Index 1 of the navigation stack is the grid under the detail; after a successful send the top
  // screen must be this grid again.
  auto grid = detail->navigationController()->viewControllers().at(1);
  EXPECT_EQ(app.barItems(platform::reader::BarSide::right), (std::vector<std::string>{"发送"}));
  EXPECT_EQ(tagTexts(*detail), (std::vector<std::string>{"讲礼貌", "爱劳动", "守纪律"}));
  EXPECT_EQ(detail->textView->text(), "请输入文字");
  EXPECT_TRUE(detail->textView->isEditable());

  // These are taps by name on positions 1, 0 and 2, then 1 dropped and chosen again. The chosen
  // order is therefore 讲礼貌, 守纪律, 爱劳动, which is the label_list expected below.
  for (const char* tag : {"爱劳动", "讲礼貌", "守纪律", "爱劳动", "爱劳动"}) app.tap(tag);
  const auto& chosen = *detail->tags->titleArray[1];
  EXPECT_TRUE(chosen.isSelected());
  EXPECT_EQ(chosen.currentTitleColor(), kBrandOrange);
  EXPECT_EQ(chosen.borderColor(), kBrandOrange);
  app.type(kText, "可馨 很有礼貌");

  // The 100 ms delay keeps the request in flight long enough to see the "正在评价..." HUD before the
  // reply lands.
  app.server().reply(kSendPath,
                     ScriptedReply::json(successReply(nullptr, "评价成功")).after(milliseconds(100)));
  app.tapRightBarItem("发送");
  ASSERT_TRUE(app.hud());
  EXPECT_EQ(app.hud()->text, "正在评价...");
  ASSERT_TRUE(app.waitForRequests(kSendPath));
  // On success the detail is popped, so the toast hangs on the window rather than on the detail
  // view.
  expectToast(app, "评价成功", app.app().window);
  EXPECT_EQ(app.topScreen(), grid);
  const auto request = app.server().requestsTo(kSendPath).at(0);
  // sentTo gives the values after the client's own unescaping. They still equal the screen's
  // escaping of the text and the list, which shows the screen escaped them once itself.
  EXPECT_EQ(sentTo(app, kSendPath, 0),
            (std::map<std::string, std::string>{{"student_id", "50202"},
                                                {"evaluate_content", platform::escapeForURL("可馨 很有礼貌")},
                                                {"label_list", platform::escapeForURL("讲礼貌,守纪律,爱劳动")}}));
  // The raw query carries escaped percent signs (%25), showing the text went through two escaping
  // passes.
  EXPECT_NE(request.rawQuery.find("evaluate_content=%25E5%258F%25AF"), std::string::npos) << request.rawQuery;
}

// Two labels of one name are two tags: each is chosen and dropped by itself.
TEST(EvaluationScreen, TwoLabelsOfOneNameAreTwoChoices) {
  AppHarness app;
  Opening opening;
  // 爱劳动 sits at positions 0 and 2. Tapping by text reaches position 0, and the locator for tag 2
  // inside the strip reaches titleArray[2].
  opening.labelRows = labels({"爱劳动", "讲礼貌", "爱劳动"});
  auto detail = openEvaluation(app, "吴可馨", Json::array(), opening);
  app.type(kText, "好");
  const Locator second = Locator::withTag(2).within(kTags);
  app.tap("爱劳动");
  app.tap(second);
  EXPECT_TRUE(detail->tags->titleArray[0]->isSelected());
  EXPECT_TRUE(detail->tags->titleArray[2]->isSelected());
  // Dropping position 2 leaves position 0 chosen, and the next tap chooses position 2 again, so
  // two labels of one name go out.
  app.tap(second);
  EXPECT_TRUE(detail->tags->titleArray[0]->isSelected());
  EXPECT_FALSE(detail->tags->titleArray[2]->isSelected());
  app.tap(second);

  app.server().reply(kSendPath, ScriptedReply::json(apptest::failureReply("稍后再试")));
  app.tapRightBarItem("发送");
  ASSERT_TRUE(app.waitForRequests(kSendPath));
  // A refusal keeps the detail on screen, so its toast hangs on the detail view.
  expectToast(app, "稍后再试", detail->view());
  EXPECT_EQ(sentTo(app, kSendPath, 0).at("label_list"), platform::escapeForURL("爱劳动,爱劳动"));
}

// The cases run in order on one screen, against a failing reply so the screen is never popped.
// `sent` counts the requests expected so far. An empty text and the placeholder itself leave the
// pale-grey prompt and are refused with a toast, while spaces count as text and go out.
TEST(EvaluationScreen, OnlyRealTextIsSentAndTheTextViewKeepsItsPrompt) {
  AppHarness app;
  Opening opening;
  opening.labelRows = Json::array();
  auto detail = openEvaluation(app, "吴可馨", Json::array(), opening);
  // With an empty label list the tag strip still exists at its 35-point height.
  EXPECT_EQ(detail->tags->frame().height(), 35);

  struct Case {
    const char* what;
    std::string typed;
    std::string shown;  // the text after typing
    bool sent;
  };
  const Case cases[] = {
      {"nothing", "", "请输入文字", false},
      {"the prompt itself", "请输入文字", "请输入文字", false},
      {"spaces", "   ", "   ", true},
  };
  app.server().reply(kSendPath, ScriptedReply::json(apptest::failureReply("未保存")));
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.type(kText, c.typed);
    EXPECT_EQ(detail->textView->text(), c.shown);
    if (!c.sent) {
      EXPECT_EQ(detail->textView->textColor(), kPaleGrey);
    }
    app.tapRightBarItem("发送");
    if (c.sent) {
      ASSERT_TRUE(app.waitForRequests(kSendPath, ++sent));
      expectToast(app, "未保存", detail->view());
      // No label was chosen, so label_list goes out empty.
      EXPECT_EQ(sentTo(app, kSendPath, sent - 1).at("label_list"), "");
    } else {
      expectToast(app, "请输入评价的内容", detail->view());
    }
    EXPECT_EQ(app.countOf(kSendPath), sent);
  }
}

// refusedOrCutOff yields one case for a server refusal and one for a cut-off connection, each with
// its reply and expected toast. Three taps during the 200 ms delay make one request. After the
// failure the text and the chosen label remain, and a fresh tap sends a second request that
// succeeds.
TEST(EvaluationScreen, ASendTappedAgainWhileOnItsWayGoesOutOnceAndAFailureAllowsAnother) {
  const auto cases = apptest::refusedOrCutOff("服务器忙");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    auto detail = openEvaluation(app, "吴可馨", Json::array());
    app.tap("讲礼貌");
    app.type(kText, "很棒");
    app.server().reply(kSendPath, c.reply.after(milliseconds(200)));
    for (int tap = 0; tap < 3; ++tap) app.tapRightBarItem("发送");
    ASSERT_TRUE(app.waitForRequests(kSendPath));
    expectToast(app, c.toast, detail->view());
    EXPECT_EQ(app.countOf(kSendPath), 1u);
    EXPECT_EQ(app.topScreen(), detail);
    EXPECT_EQ(detail->textView->text(), "很棒");
    // Tapping 讲礼貌 selected titleArray[1], the second of the default label rows.
    EXPECT_TRUE(detail->tags->titleArray[1]->isSelected());

    app.server().reply(kSendPath, ScriptedReply::json(successReply(nullptr, "评价成功")));
    app.tapRightBarItem("发送");
    ASSERT_TRUE(app.waitForRequests(kSendPath, 2));
    expectToast(app, "评价成功", app.app().window);
    // Request index 1 is the retry, which carries the same single label.
    EXPECT_EQ(sentTo(app, kSendPath, 1).at("label_list"), platform::escapeForURL("讲礼貌"));
  }
}

// A read that fails leaves the loading form: the teacher can type but not send.
TEST(EvaluationScreen, AReadThatFailsLeavesTheLoadingForm) {
  // When the read fails, a toast hangs on the detail. The form stays in its loading state:
  // editable with the prompt, but with no send button and no tags.
  const auto cases = apptest::refusedOrCutOff("学生不存在");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness app;
    openGrid(app);
    app.server().reply(kReadPath, c.reply);
    app.tap("黄俊熙");
    auto detail = topAs<DetailViewController>(app);
    ASSERT_TRUE(app.waitForRequests(kReadPath));
    expectToast(app, c.toast, detail->view());
    EXPECT_TRUE(app.barItems(platform::reader::BarSide::right).empty());
    EXPECT_FALSE(app.exists(kTags));
    EXPECT_TRUE(detail->textView->isEditable());
    EXPECT_EQ(detail->textView->text(), "请输入文字");
  }
}

}  // namespace
}  // namespace evaluationtest
