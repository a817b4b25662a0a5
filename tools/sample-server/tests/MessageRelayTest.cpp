// The message relay: over HTTP the token's user, sending and polling; on its own the
// parents' answers, the inboxes between accounts and the acknowledged messages.
#include "MessageRelay.h"

#include <gtest/gtest.h>

#include "RunningSampleServer.h"
#include "SampleChats.h"

namespace sampleserver {
namespace {

using namespace std::chrono_literals;

const std::string kTeacherToken = "sample-im-token-teacher-1001";
const std::string kDirectorToken = "sample-im-token-director-2001";

std::vector<std::string> senderAndText(const Json& poll) {
  std::vector<std::string> out;
  for (const Json& message : poll.at("messages")) {
    out.push_back(message.at("sender").get<std::string>() + ":" + message.at("text").get<std::string>());
  }
  return out;
}

class RelayOverHttp : public RunningSampleServer {};

TEST_F(RelayOverHttp, KnowsTheTokensUserAndCarriesTextsBetweenAccounts) {
  auto connected = client_.Post("/relay/connect", httplib::Params{{"token", kTeacherToken}});
  ASSERT_TRUE(connected);
  EXPECT_EQ(connected->status, 200);
  EXPECT_EQ(Json::parse(connected->body).at("userId"), "1001");
  for (const char* path : {"/relay/connect", "/relay/send"}) {
    auto refused = client_.Post(path, httplib::Params{{"token", "nobody"}, {"type", "1"}, {"target", "2001"}, {"text", "x"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401) << path;
  }
  auto refusedPoll = client_.Get("/relay/poll?token=nobody&after=0&wait=0");
  ASSERT_TRUE(refusedPoll);
  EXPECT_EQ(refusedPoll->status, 401);

  auto first = client_.Get("/relay/poll?token=" + kTeacherToken + "&after=0&wait=0");
  ASSERT_TRUE(first);
  const Json waiting = Json::parse(first->body);
  EXPECT_EQ(senderAndText(waiting), (std::vector<std::string>{std::string("70017:") + kWaitingChats[0].text,
                                                              std::string("70020:") + kWaitingChats[1].text}));
  const std::int64_t last = waiting.at("messages").back().at("seq").get<std::int64_t>();

  auto sent = client_.Post("/relay/send", httplib::Params{{"token", kTeacherToken}, {"type", "1"}, {"target", "2001"},
                                                          {"text", "园长,下午开会吗?"}});
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 200);
  EXPECT_TRUE(Json::parse(sent->body).at("sentTime").is_number_integer());
  auto nobody = client_.Post("/relay/send", httplib::Params{{"token", kTeacherToken}, {"type", "1"}, {"target", "99999"},
                                                            {"text", "在吗"}});
  ASSERT_TRUE(nobody);
  EXPECT_EQ(nobody->status, 400);

  auto director = client_.Get("/relay/poll?token=" + kDirectorToken + "&after=0&wait=0");
  ASSERT_TRUE(director);
  const Json directorPoll = Json::parse(director->body);
  ASSERT_EQ(directorPoll.at("messages").size(), 2u);
  EXPECT_EQ(directorPoll.at("messages")[1].at("target"), "1001") << "the conversation from the receiver's side";
  EXPECT_EQ(directorPoll.at("messages")[1].at("text"), "园长,下午开会吗?");

  auto acknowledged = client_.Get("/relay/poll?token=" + kTeacherToken + "&after=" + std::to_string(last) + "&wait=0");
  ASSERT_TRUE(acknowledged);
  EXPECT_TRUE(Json::parse(acknowledged->body).at("messages").empty());
}

class ChatPartners : public RunningSampleServer {};

TEST_F(ChatPartners, AreNamedInTheOrderAskedEachKnownIdOnce) {
  const Json reply = get("Messaging_selectNoReadList.do", {{"user_id", "70017,1002,99999,2001,70017"}},
                         sessionOf(kTeacherPhone, "2"));
  ASSERT_EQ(reply.at("resultCode"), 1);
  std::vector<std::string> rows;
  for (const Json& row : reply.at("root")) {
    rows.push_back(textOf(row, "user_id") + " " + textOf(row, "user_name") + " " + textOf(row, "user_face"));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"70017 黄建国 upload/face/parent-70017.jpg",
                                            "1002 周美玲 upload/face/teacher-1002.jpg", "2001 陈淑兰 upload/face/director-2001.jpg"}));
}

TEST(MessageRelay, AParentAnswersATeacherAMomentLaterInTurn) {
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), 30ms);
  const Json waiting = relay.poll("1001", 0, 0ms);
  const std::int64_t last = waiting.at("messages").back().at("seq").get<std::int64_t>();
  ASSERT_TRUE(relay.send("1001", 1, "70017", "好的,我们会注意的"));
  EXPECT_TRUE(relay.poll("1001", last, 0ms).at("messages").empty()) << "not at once";
  const Json answer = relay.poll("1001", last, 2000ms);
  EXPECT_EQ(senderAndText(answer), std::vector<std::string>{std::string("70017:") + kParentReplies[0]});
  EXPECT_EQ(answer.at("messages")[0].at("target"), "70017");
  ASSERT_TRUE(relay.send("1001", 1, "70017", "明天见"));
  const Json second = relay.poll("1001", answer.at("messages")[0].at("seq").get<std::int64_t>(), 2000ms);
  EXPECT_EQ(senderAndText(second), std::vector<std::string>{std::string("70017:") + kParentReplies[1]});

  EXPECT_FALSE(relay.send("1001", 2, "70017", "讨论组")) << "private only";
  EXPECT_FALSE(relay.send("1001", 1, "70017", ""));
  EXPECT_FALSE(relay.send("1001", 1, "1001", "自己"));
}

TEST(MessageRelay, ClosingAnswersAWaitingPollAtOnce) {
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR));
  const std::int64_t last = relay.poll("2001", 0, 0ms).at("messages").back().at("seq").get<std::int64_t>();
  std::thread closer([&] {
    std::this_thread::sleep_for(50ms);
    relay.close();
  });
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(relay.poll("2001", last, 4000ms).at("messages").empty());
  closer.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2000ms);
}

}  // namespace
}  // namespace sampleserver
