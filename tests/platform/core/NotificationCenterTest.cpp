/*
 * Tests a notification center that hands each named post to observers of two kinds: a shared_ptr
 * target with a member function, or a block that may be limited to one poster object. A target
 * observer hears its name from any poster. A block given an object hears only posts from that
 * object, while a nullptr block hears posts from any poster. Delivery follows the order observers
 * were added and runs synchronously on the posting thread. The tests also cover removal by id, by
 * target or by target and name, a target's lifetime ending its registrations, and changes made
 * from inside a post.
 */
#include "core/NotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;

// Records each notification it hears as "who:name", adding ":page" when the post carries an int
// under "page"; refresh is the member function handed to addObserver as a target.
struct Listener {
  explicit Listener(std::vector<std::string>& heard, std::string who) : heard(heard), who(std::move(who)) {}
  void refresh(const Notification& n) {
    // value<T> returns a pointer that is null when the key is missing or holds another type, so
    // the suffix is added only for an int page.
    const int* page = n.value<int>("page");
    heard.push_back(who + ":" + n.name + (page ? ":" + std::to_string(*page) : ""));
  }
  std::vector<std::string>& heard;
  std::string who;
};

TEST(NotificationCenterTest, TargetsAndBlocksHearTheirNameAndObjectInTheOrderAdded) {
  NotificationCenter center;
  std::vector<std::string> heard;
  // Both are 0, but only their distinct addresses serve as poster identities.
  const int posterA = 0, posterB = 0;
  auto list = std::make_shared<Listener>(heard, "list");
  center.addObserver(list, &Listener::refresh, "refresh");
  center.addObserver("refresh", &posterA, [&](const Notification& n) {
    EXPECT_EQ(n.object, &posterA);
    EXPECT_EQ(n.value<std::string>("page"), nullptr) << "a value of another type reads as none";
    heard.push_back("fromA:" + n.name);
  });
  center.addObserver("other", nullptr, [&](const Notification& n) { heard.push_back("block:" + n.name); });

  // From posterA, page 2 reaches list and then the fromA block, in the order they were added.
  // posterB reaches only list, because the block is tied to &posterA. "other" reaches the nullptr
  // block, and a name nobody observes is simply dropped.
  center.post("refresh", &posterA, {{"page", 2}});
  center.post("refresh", &posterB);
  center.post("other");
  center.post("nobody listens");

  EXPECT_THAT(heard, ElementsAre("list:refresh:2", "fromA:refresh", "list:refresh", "block:other"));
  // Counts the target and the posterA block under "refresh"; the "other" block is not counted.
  EXPECT_EQ(center.observerCount("refresh"), 2u);
}

TEST(NotificationCenterTest, ATargetObserverGoesWithItsTargetAndIsNeverCalledOnIt) {
  NotificationCenter center;
  std::vector<std::string> heard;
  auto screen = std::make_shared<Listener>(heard, "screen");
  auto other = std::make_shared<Listener>(heard, "other");
  center.addObserver(screen, &Listener::refresh, "refresh");
  center.addObserver(other, &Listener::refresh, "refresh");
  center.post("refresh");
  EXPECT_EQ(center.observerCount("refresh"), 2u);

  // Dropping the last owner removes the observer without any removeObserver call, so the center
  // must not keep the target alive.
  screen.reset();
  EXPECT_EQ(center.observerCount("refresh"), 1u) << "the gone screen is no observer any more";
  center.post("refresh");  // under AddressSanitizer a call into the gone screen would fail here
  EXPECT_THAT(heard, ElementsAre("screen:refresh", "other:refresh", "other:refresh"));

  other.reset();
  EXPECT_EQ(center.observerCount("refresh"), 0u);
}

TEST(NotificationCenterTest, RemovingByIdByTargetAndByTargetAndName) {
  NotificationCenter center;
  std::vector<std::string> heard;
  auto list = std::make_shared<Listener>(heard, "list");
  center.addObserver(list, &Listener::refresh, "refresh");
  center.addObserver(list, &Listener::refresh, "reload");
  auto block = center.addObserver("refresh", nullptr, [&](const Notification&) { heard.push_back("block"); });

  // Removing by target and name leaves that target's "refresh" registration in place, so the
  // following "reload" post reaches nobody.
  center.removeObserver(list.get(), "reload");
  center.post("reload");
  center.removeObserver(block);
  center.post("refresh");
  // With no name given, every registration of the target goes, and the final "refresh" post is
  // heard by no one.
  center.removeObserver(list.get());
  center.post("refresh");

  EXPECT_THAT(heard, ElementsAre("list:refresh"));
  EXPECT_EQ(center.observerCount("refresh"), 0u);
}

TEST(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledAndOneAddedWaitsForTheNext) {
  NotificationCenter center;
  std::vector<std::string> heard;
  // Captured by reference so the first block removes the id assigned after it is added. The post
  // must then skip the removed "second" and hold back the observer added during delivery.
  ObserverId second = 0;
  center.addObserver("tick", nullptr, [&](const Notification&) {
    heard.push_back("first");
    center.removeObserver(second);
    center.addObserver("tick", nullptr, [&](const Notification&) { heard.push_back("added"); });
  });
  second = center.addObserver("tick", nullptr, [&](const Notification&) { heard.push_back("second"); });

  center.post("tick");
  EXPECT_THAT(heard, ElementsAre("first"));
}

TEST(NotificationCenterTest, ObserversRunOnThePostingThread) {
  NotificationCenter center;
  std::thread::id ranOn;
  center.addObserver("done", nullptr, [&](const Notification&) { ranOn = std::this_thread::get_id(); });
  // Delivery runs inside post itself, so the block records the id of the poster thread.
  std::thread poster([&] { center.post("done"); });
  const auto posterId = poster.get_id();
  poster.join();
  EXPECT_EQ(ranOn, posterId);
}

}  // namespace
}  // namespace platform
