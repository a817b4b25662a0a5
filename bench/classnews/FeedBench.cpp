// The activity feed's cost for 1,000 posts (text of 0 to 500 characters, Chinese and
// Latin mixed, with 0 to 9 pictures):
// - Row heights: every post's row height, as the table asks them at a reload, against
//   the platform's text measure of the same texts alone. Goal: at most 1.5 times the
//   floor. The growth from 1,000 to 10,000 to 100,000 posts is printed too.
// - Scrolling end to end: the feed in the test driver, its 1,000 posts in one reply,
//   swiped from top to bottom a screen at a time, with the cells the feed ever made,
//   the most on screen at once and the last row seen. Goal: the cells made stay at what
//   one screen shows plus a few.

#include <algorithm>
#include <cstdio>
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
#include "support/SideBySide.h"
#include "ui/TextFrame.h"

namespace {

std::vector<TRActivity> mixedPosts(int count) {
  static const std::vector<std::string> pieces = {"小朋友们", "今天", "在操场上", "做游戏", "Apple", " banana ",
                                                  "123", ",", "。", "!", "运动会", "家长开放日"};
  std::mt19937 random(7);
  std::vector<TRActivity> posts;
  for (int i = 0; i < count; ++i) {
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

double rowHeights(const std::vector<TRActivity>& posts) {
  double total = 0;
  for (const auto& post : posts) total += post.getHeight();
  return total;
}

double measuredTexts(const std::vector<TRActivity>& posts) {
  const platform::Size bounds{320 - 80, static_cast<double>(std::numeric_limits<float>::max())};
  double total = 0;
  for (const auto& post : posts) {
    if (!post.activity_content->empty()) total += TextFrame::textStr(*post.activity_content, 15, bounds).height;
  }
  return total;
}

platform::Json rowOf(const TRActivity& post) {
  return {{"activity_id", *post.activity_id},         {"activity_content", *post.activity_content},
          {"picture_url_list", *post.picture_url_list}, {"publish_time", *post.publish_time},
          {"publisher_id", *post.publisher_id},         {"publisher_name", "陈淑兰"}};
}

void scrollFeedEndToEnd() {
  platform::Json rows = platform::Json::array();
  for (const auto& post : mixedPosts(1000)) rows.push_back(rowOf(post));
  const std::string reply = apptest::successReply(rows);
  std::size_t made = 0;
  std::size_t most = 0;
  int lastRow = 0;
  std::vector<double> seconds;
  for (int round = 0; round < 3; ++round) {
    apptest::AppHarness app;
    app.server().reply("/Home_getActivityList.do", platform::ScriptedReply::json(reply));
    apptest::launchSignedIn(app, apptest::teacherRecord());
    auto feed = std::make_shared<ActivityViewController>();
    TabBarController::of(app.app())->nav1->pushViewController(feed, false);
    app.settle();
    if (!app.runUntil([&] { return feed->page() == 1; })) {
      std::printf("the feed did not load\n");
      return;
    }
    auto table = feed->tab.lock();
    const auto spread = bench::timeAlone(
        [&] {
          std::set<const platform::TableViewCell*> cells;
          do {
            for (const auto& cell : table->visibleCells()) cells.insert(cell.get());
            most = std::max(most, table->visibleCells().size());
          } while (app.scrollDown());
          made = cells.size();
        },
        1);
    seconds.push_back(spread.median);
    lastRow = table->indexPathsForVisibleRows().empty() ? 0 : table->indexPathsForVisibleRows().back().row + 1;
  }
  bench::print("scrolling 1,000 posts end to end", bench::spreadOf(seconds));
  std::printf("cells made %zu, most on screen %zu, last row seen %d\n", made, most, lastRow);
}

}  // namespace

int main() {
  std::printf("%s\n", bench::machineLoad().c_str());
  platform::Screen::main().setSize({320, 568});
  const std::vector<int> sizes = {1000, 10000, 100000};
  std::vector<double> perPost(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto posts = mixedPosts(sizes[i]);
    double seen = 0;
    const bench::Side heights{"row heights", [&] { seen += rowHeights(posts); }};
    const bench::Side measure{"text measure", [&] { seen += measuredTexts(posts); }};
    const auto c = bench::compare(heights, measure, sizes[i] == 100000 ? 7 : 21);
    bench::print("feed row heights / text measure, " + std::to_string(sizes[i]) + " posts", c, i == 0 ? "<= 1.5" : "");
    perPost[i] = c.appSeconds / sizes[i];
    if (seen == 0) std::printf("no heights\n");
  }
  bench::printGrowth("row heights, posts", sizes, perPost);
  scrollFeedEndToEnd();
  std::printf("%s\n", bench::machineLoad().c_str());
}
