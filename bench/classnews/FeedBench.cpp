// The activity feed's cost for 1,000 posts (text of 0 to 500 characters, Chinese and
// Latin mixed, with 0 to 9 pictures):
// - BM_RowHeights: every post's row height, as the table asks them at a reload,
//   against BM_TextMeasureFloor, the platform's text measure of the same texts alone.
//   Goal: at most 1.5 times the floor.
// - BM_ScrollFeedEndToEnd: the feed in the test driver, its 1,000 posts in one reply,
//   swiped from top to bottom a screen at a time. Counters: the cells the feed ever
//   made, the most on screen at once and the last row seen. Goal: the cells made stay
//   at what one screen shows plus a few.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "LaunchRoads.h"
#include "SampleReplies.h"
#include "classnews/ActivityViewController.h"
#include "controllers/NavigationController.h"
#include "controllers/Screen.h"
#include "shell/TabBarController.h"
#include "ui/TextFrame.h"

namespace {

constexpr int kPosts = 1000;

std::vector<TRActivity> mixedPosts() {
  static const std::vector<std::string> pieces = {"小朋友们", "今天", "在操场上", "做游戏", "Apple", " banana ",
                                                  "123", ",", "。", "!", "运动会", "家长开放日"};
  std::mt19937 random(7);
  std::vector<TRActivity> posts;
  for (int i = 0; i < kPosts; ++i) {
    const int length = static_cast<int>(random() % 501);
    std::string text;
    int characters = 0;
    while (characters < length) {
      const std::string& piece = pieces[random() % pieces.size()];
      text += piece;
      characters += static_cast<int>(piece.size() > 4 ? piece.size() / 3 : piece.size());
    }
    std::string pictures;
    const int count = static_cast<int>(random() % 10);
    for (int p = 0; p < count; ++p) pictures += (p ? "," : "") + std::string("upload/p") + std::to_string(p) + ".jpg";
    TRActivity post;
    post.activity_id = std::to_string(i + 1);
    post.activity_content = text;
    post.picture_url_list = pictures;
    post.publisher_id = "9999";
    post.publish_time = "2024-10-14 16:20:05";
    posts.push_back(std::move(post));
  }
  return posts;
}

void BM_RowHeights(benchmark::State& state) {
  platform::Screen::main().setSize({320, 568});
  const auto posts = mixedPosts();
  for (auto _ : state) {
    double total = 0;
    for (const auto& post : posts) total += post.getHeight();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(BM_RowHeights)->Unit(benchmark::kMillisecond);

void BM_TextMeasureFloor(benchmark::State& state) {
  const auto posts = mixedPosts();
  const platform::Size bounds{320 - 80, static_cast<double>(std::numeric_limits<float>::max())};
  for (auto _ : state) {
    double total = 0;
    for (const auto& post : posts) {
      if (!post.activity_content->empty()) total += TextFrame::textStr(*post.activity_content, 15, bounds).height;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(BM_TextMeasureFloor)->Unit(benchmark::kMillisecond);

platform::Json rowOf(const TRActivity& post) {
  return {{"activity_id", *post.activity_id},         {"activity_content", *post.activity_content},
          {"picture_url_list", *post.picture_url_list}, {"publish_time", *post.publish_time},
          {"publisher_id", *post.publisher_id},         {"publisher_name", "陈淑兰"}};
}

void BM_ScrollFeedEndToEnd(benchmark::State& state) {
  platform::Json rows = platform::Json::array();
  for (const auto& post : mixedPosts()) rows.push_back(rowOf(post));
  const std::string reply = apptest::successReply(rows);
  std::size_t made = 0;
  std::size_t most = 0;
  int lastRow = 0;
  for (auto _ : state) {
    state.PauseTiming();
    apptest::AppHarness app;
    app.server().reply("/Home_getActivityList.do", platform::ScriptedReply::json(reply));
    apptest::launchSignedIn(app, apptest::teacherRecord());
    auto feed = std::make_shared<ActivityViewController>();
    TabBarController::of(app.app())->nav1->pushViewController(feed, false);
    app.settle();
    if (!app.runUntil([&] { return feed->page() == 1; })) state.SkipWithError("the feed did not load");
    auto table = feed->tab.lock();
    state.ResumeTiming();

    std::set<const platform::TableViewCell*> cells;
    do {
      for (const auto& cell : table->visibleCells()) cells.insert(cell.get());
      most = std::max(most, table->visibleCells().size());
    } while (app.scrollDown());
    made = cells.size();
    lastRow = table->indexPathsForVisibleRows().empty() ? 0 : table->indexPathsForVisibleRows().back().row + 1;
    benchmark::DoNotOptimize(made);
  }
  state.counters["cells_made"] = static_cast<double>(made);
  state.counters["most_on_screen"] = static_cast<double>(most);
  state.counters["last_row_seen"] = lastRow;
}
BENCHMARK(BM_ScrollFeedEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
