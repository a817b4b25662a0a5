// The chat users: found and kept by user_id, and unknown users looked up in batches with
// one request at most in flight, however many are asked for at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "LaunchRoads.h"
#include "app/AppDelegate.h"
#include "app/ChatUsers.h"
#include "kits/IMKit.h"
#include "net/TRWeb.h"

namespace apptest {
namespace {

using platform::ScriptedReply;

// Every user lookup goes to this path, with the ids in the user_id query parameter.
const std::string kUsersPath = "/Messaging_selectNoReadList.do";

// One reply row; the face path is built from the id, so "70002" gives "upload/face/70002.jpg".
platform::Json user(const std::string& id, const std::string& name) {
  return {{"user_id", id}, {"user_name", name}, {"user_face", "upload/face/" + id + ".jpg"}};
}

ScriptedReply usersReply(const std::vector<platform::Json>& rows) {
  return ScriptedReply::json(successReply(platform::Json(rows)));
}

// Splits on commas and keeps empty pieces. "a,b" gives {"a","b"}, "a," gives {"a",""}, and ""
// gives {""}, because at 0 is still no greater than a size of 0.
std::vector<std::string> split(const std::string& ids) {
  std::vector<std::string> out;
  for (std::size_t at = 0, end; at <= ids.size(); at = end + 1) {
    end = std::min(ids.find(',', at), ids.size());
    out.push_back(ids.substr(at, end - at));
  }
  return out;
}

// Waits until no request of the app is awaited, checking all along that one at most is.
void answerEveryLookup(AppHarness& app) {
  app.settle();
  bool oneAtMost = true;
  // The predicate is sampled on each run-loop turn. oneAtMost latches false the first time two or
  // more replies are awaited at once.
  ASSERT_TRUE(app.runUntil([&] {
    oneAtMost = oneAtMost && TRWeb::share().repliesAwaited() <= 1;
    return TRWeb::share().repliesAwaited() == 0;
  }));
  app.settle();
  EXPECT_TRUE(oneAtMost) << "one request in flight at most";
}

TEST(ChatUsers, AFloodOfUnknownSendersIsAskedForInBoundedBatchesEachOnce) {
  AppHarness app;
  app.server().reply(kUsersPath, usersReply({}));
  auto delegate = launchSignedIn(app, teacherRecord());
  // The launch's own requests are answered first. Lookups already sent are counted, so only the
  // flood's requests are examined.
  ASSERT_TRUE(app.runUntil([] { return TRWeb::share().repliesAwaited() == 0; }));
  const std::size_t before = app.server().requestsTo(kUsersPath).size();
  auto& users = delegate->chatUsers();

  // As the delivery thread hands them over: 20,000 distinct senders, each twice.
  std::thread delivery([&users] {
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 20000; ++i) users.lookUp("s" + std::to_string(i));
    }
  });
  delivery.join();
  answerEveryLookup(app);

  const auto requests = app.server().requestsTo(kUsersPath);
  std::map<std::string, int> asked;
  std::size_t largest = 0;
  for (std::size_t i = before; i < requests.size(); ++i) {
    const auto ids = split(requests[i].queryValue("user_id").value_or(""));
    largest = std::max(largest, ids.size());
    for (const auto& id : ids) ++asked[id];
  }
  const std::size_t lookups = requests.size() - before;
  // At 100 ids a request, 20,000 ids fill 200 batches; one more is allowed for a first request
  // sent alone.
  EXPECT_LE(lookups, 201u) << "20,000 senders, 100 a request, the first alone";
  EXPECT_LE(largest, 100u);
  EXPECT_EQ(asked.size(), 20000u);
  // No id may appear in two requests, even though each was looked up twice.
  EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](const auto& a) { return a.second == 1; }))
      << "a sender asked again while the first question was open";
}

TEST(ChatUsers, AnAnswerIsKeptAndToldAKnownUserIsNotAskedAndAFailureLetsTheIdsBeAskedAgain) {
  AppHarness app;
  AllUserInfo known;
  known.user_id = "70001";
  known.user_name = "王建国";
  // 70001 is saved before launch, so it is known and must never be requested.
  app.saveChatUsers({known});
  auto delegate = launchSignedIn(app, teacherRecord());
  // Two replies in order: the first refuses, the second answers with 70002.
  app.server().replies(kUsersPath, {ScriptedReply::json(failureReply("查询失败")), usersReply({user("70002", "李秀英")})});
  ASSERT_TRUE(app.runUntil([] { return TRWeb::share().repliesAwaited() == 0; }));
  const std::size_t before = app.server().requestsTo(kUsersPath).size();
  auto& users = delegate->chatUsers();
  int told = 0;
  auto id = platform::NotificationCenter::defaultCenter().addObserver(ChatUsers::kUsersKeptNotification, &users,
                                                                      [&](const platform::Notification&) { ++told; });

  users.lookUp("70001");
  // 70001 is found locally; 70002 is sent and refused. Looking it up again after the failure sends
  // a second request, which succeeds.
  users.lookUp("70002");
  answerEveryLookup(app);
  users.lookUp("70002");
  answerEveryLookup(app);
  platform::NotificationCenter::defaultCenter().removeObserver(id);

  const auto requests = app.server().requestsTo(kUsersPath);
  std::vector<std::string> asked;
  for (std::size_t i = before; i < requests.size(); ++i) asked.push_back(requests[i].queryValue("user_id").value_or(""));
  EXPECT_EQ(asked, (std::vector<std::string>{"70002", "70002"})) << "refused once, asked again";
  // Only the successful answer posts the kept-users notification; the refusal posts none.
  EXPECT_EQ(told, 1);
  ASSERT_TRUE(users.find("70002"));
  EXPECT_EQ(users.find("70002")->name, "李秀英");
  // A kept user is also written into the chat kit's user cache.
  EXPECT_EQ(platform::IMKit::shared().cachedUserInfo("70002")->name, "李秀英");
  EXPECT_EQ(users.find("70001")->name, "王建国");
  EXPECT_EQ(users.find("70009"), std::nullopt);
}

}  // namespace
}  // namespace apptest
