// The message relay: over HTTP the sign-in's token in its header, sending, polling and
// signing out; on its own the sessions' cursors, a restart over a kept folder, the
// retried sends, the bounds, and the parents' answers.
#include "MessageRelay.h"

#include <gtest/gtest.h>

#include <future>
#include <limits>
#include <regex>
#include <thread>

#include "RunningSampleServer.h"
#include "SampleChats.h"
#include "core/TemporaryDirectory.h"

namespace sampleserver {
namespace {

using namespace std::chrono_literals;

// Turns each message into "sender:text" so a whole poll compares as one vector; at() throws if a
// message lacks either field.
std::vector<std::string> senderAndText(const Json& poll) {
  std::vector<std::string> out;
  for (const Json& message : poll.at("messages")) {
    out.push_back(message.at("sender").get<std::string>() + ":" + message.at("text").get<std::string>());
  }
  return out;
}

std::vector<std::string> textsOf(const Json& poll) {
  std::vector<std::string> out;
  for (const Json& message : poll.at("messages")) out.push_back(message.at("text").get<std::string>());
  return out;
}

// Gives the value to pass as the next poll's after: the seq of the last message, or the reported
// acked value when the batch is empty, so a run of polls can go on past an empty answer.
std::int64_t lastSeqOf(const Json& poll) {
  return poll.at("messages").empty() ? poll.at("acked").get<std::int64_t>()
                                     : poll.at("messages").back().at("seq").get<std::int64_t>();
}

// The batch a poll answers; fails the test when it is refused.
Json batchOf(const MessageRelay::PollAnswer& answer) {
  EXPECT_FALSE(answer.refused);
  // A refused answer yields an empty batch with acked 0, so the calling test keeps running after
  // the recorded failure instead of reading an unset batch.
  return answer.refused ? Json{{"acked", 0}, {"messages", Json::array()}} : answer.batch;
}

// The two sample chats that wait for account 1001, from senders 70017 and 70020, in the order a
// first poll hands them out.
const std::string kWaitingForTeacher0 = std::string("70017:") + kWaitingChats[0].text;
const std::string kWaitingForTeacher1 = std::string("70020:") + kWaitingChats[1].text;

class RelayOverHttp : public RunningSampleServer {
 protected:
  std::string tokenOf(const std::string& phone, const std::string& role) { return textOf(signedIn(phone, role), "token"); }

  httplib::Result relay(const std::string& method, const std::string& path, const std::string& token,
                        const httplib::Params& form = {}) {
    httplib::Headers headers;
    // An empty token sends no Authorization header at all; this is how the "no token" case below
    // is built.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    // Any method other than GET is sent as a POST with the form as its body; a GET drops the form.
    if (method == "GET") return client_.Get(path, headers);
    return client_.Post(path, headers, form);
  }
  // -1 stands for no response at all, so a failed connection never matches an expected HTTP
  // status.
  int status(const httplib::Result& result) { return result ? result->status : -1; }
};

TEST_F(RelayOverHttp, EachSignInHasAFreshTokenThatOnlyTheHeaderCarries) {
  const std::string first = tokenOf(kTeacherPhone, "2");
  const std::string second = tokenOf(kTeacherPhone, "2");
  // The token must be 32 lowercase hex digits, and two sign-ins of the same account must get
  // different tokens.
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
  EXPECT_NE(first, second);

  auto connected = relay("POST", "/relay/connect", first);
  ASSERT_TRUE(connected);
  EXPECT_EQ(connected->status, 200);
  EXPECT_EQ(Json::parse(connected->body).at("userId"), "1001");

  struct Case {
    const char* name;
    std::string method, path, token;
  };
  // Each case must get 401: a fixed token string, no header, the valid token carried in the query
  // instead of the header, and a well-formed token that was never issued.
  const Case refused[] = {
      {"the old fixed token", "POST", "/relay/connect", "sample-im-token-teacher-1001"},
      {"no token", "GET", "/relay/poll?after=0&wait=0", ""},
      {"the token in the query", "GET", "/relay/poll?token=" + first + "&after=0&wait=0", ""},
      {"a guess", "POST", "/relay/send", "0123456789abcdef0123456789abcdef"},
  };
  for (const Case& c : refused) {
    // Every request carries the same well-formed send form, so a 401 can only come from the token.
    EXPECT_EQ(status(relay(c.method, c.path, c.token, {{"type", "1"}, {"target", "2001"}, {"text", "x"}})), 401) << c.name;
  }
}

TEST_F(RelayOverHttp, CarriesTextsBetweenAccountsAndRefusesASignedOutToken) {
  const std::string teacher = tokenOf(kTeacherPhone, "2");
  const std::string director = tokenOf(kDirectorPhone, "3");
  auto first = relay("GET", "/relay/poll?after=0&wait=0", teacher);
  ASSERT_TRUE(first);
  // A first poll from 0 hands the teacher the two waiting sample chats.
  EXPECT_EQ(senderAndText(Json::parse(first->body)), (std::vector<std::string>{kWaitingForTeacher0, kWaitingForTeacher1}));

  auto sent = relay("POST", "/relay/send", teacher,
                    {{"type", "1"}, {"target", "2001"}, {"text", "园长,下午开会吗?"}, {"clientId", "c-1"}});
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 200);
  EXPECT_TRUE(Json::parse(sent->body).at("sentTime").is_number_integer());
  // 99999 is no known account, so this send is refused with 400, which is a different status from
  // the 401 for a bad token.
  EXPECT_EQ(status(relay("POST", "/relay/send", teacher, {{"type", "1"}, {"target", "99999"}, {"text", "在吗"}})), 400);

  auto received = relay("GET", "/relay/poll?after=0&wait=0", director);
  ASSERT_TRUE(received);
  const Json directorPoll = Json::parse(received->body);
  // The director gets one sample message plus the teacher's new one, which is at index 1.
  ASSERT_EQ(directorPoll.at("messages").size(), 2u);
  EXPECT_EQ(directorPoll.at("messages")[1].at("target"), "1001") << "the conversation from the receiver's side";
  EXPECT_EQ(directorPoll.at("messages")[1].at("text"), "园长,下午开会吗?");

  EXPECT_EQ(status(relay("POST", "/relay/signout", director)), 200);
  // After sign-out every endpoint refuses the director's token, including a second sign-out.
  for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
           {"POST", "/relay/connect"}, {"GET", "/relay/poll?after=0&wait=0"}, {"POST", "/relay/send"}, {"POST", "/relay/signout"}}) {
    EXPECT_EQ(status(relay(method, path, director, {{"type", "1"}, {"target", "1001"}, {"text", "x"}})), 401) << path;
  }
  EXPECT_EQ(status(relay("POST", "/relay/connect", teacher)), 200) << "another session stays";
}

TEST_F(RelayOverHttp, AFullInboxAndTooManyWaitingPollsAreToldApart) {
  ServerLimits limits;
  // An inbox of two messages and no waiting places, so both limits can be reached in one test.
  limits.relay.inboxMessages = 2;
  limits.relay.waitingPolls = 0;
  SampleServer small(SampleData::load(POND_SAMPLE_DATA_DIR), nullptr, limits);
  httplib::Client client("127.0.0.1", small.start(0));
  auto tokenFor = [&client](const std::string& phone, const std::string& role) {
    // Signs in over a GET with the fields as query parameters; an empty token on failure leaves
    // the Authorization header unusable.
    auto reply = client.Get("/Safe_userLogin.do", {{"phone_number", phone}, {"login_password", kPassword}, {"roleType", role}},
                            httplib::Headers{});
    return reply ? textOf(Json::parse(reply->body).at("root").at(0), "token") : std::string();
  };
  const httplib::Headers teacher{{"Authorization", "Bearer " + tokenFor(kTeacherPhone, "2")}};
  const httplib::Headers director{{"Authorization", "Bearer " + tokenFor(kDirectorPhone, "3")}};
  // The director's inbox holds one sample message: room for one more.
  const httplib::Params message{{"type", "1"}, {"target", "2001"}, {"text", "一"}};
  auto taken = client.Post("/relay/send", teacher, message);
  // Two identical sends: the first takes the last free place and the second finds the inbox full.
  auto full = client.Post("/relay/send", teacher, message);
  ASSERT_TRUE(taken && full);
  EXPECT_EQ(taken->status, 200);
  EXPECT_EQ(full->status, 507);
  EXPECT_EQ(Json::parse(full->body).at("error"), "inbox full");

  // wait=2 is asked, but messages are ready, so the answer comes at once even though waitingPolls
  // is 0.
  auto held = client.Get("/relay/poll?after=0&wait=2", director);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->status, 200) << "a poll with messages to hand out needs no waiting place";
  // Using the last handed seq as after acknowledges everything, so the next poll has nothing to
  // hand out and would have to wait.
  const std::string acknowledged = "/relay/poll?after=" + std::to_string(lastSeqOf(Json::parse(held->body)));
  auto busy = client.Get(acknowledged + "&wait=2", director);
  ASSERT_TRUE(busy);
  // A 503 with Retry-After tells a poll with no waiting place apart from the 507 of a full inbox.
  EXPECT_EQ(busy->status, 503);
  EXPECT_EQ(busy->get_header_value("Retry-After"), "2");
  auto answered = client.Get(acknowledged + "&wait=0", director);
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->status, 200) << "nor does one that does not wait";
}

class ChatPartners : public RunningSampleServer {};

TEST_F(ChatPartners, AreNamedInTheOrderAskedEachKnownIdOnce) {
  // 70017 is asked twice and 99999 is unknown; the answer keeps the order of first asking, drops
  // 99999 and lists 70017 once.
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

class MessageRelayTest : public ::testing::Test {
 protected:
  // Only replyDelay is shortened to 30ms; every other limit keeps its default.
  static RelayLimits quick() {
    RelayLimits limits;
    limits.replyDelay = 30ms;
    return limits;
  }
  static MessageRelay::SendAnswer send(MessageRelay& relay, const std::string& token, const std::string& target,
                                       const std::string& text, const std::string& clientId = "") {
    // Type 1 is the one kind the relay takes; the parents' test shows that type 2 is refused.
    return relay.send(token, 1, target, text, clientId);
  }
};

TEST_F(MessageRelayTest, EachSessionOfAnAccountReceivesEveryMessageWhateverTheOtherAcknowledges) {
  // The account 1001 gets two sessions, phone and tablet, to show that cursors are kept per
  // session and not per account.
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), quick());
  const std::string phone = relay.openSession("1001");
  const std::string tablet = relay.openSession("1001");
  const std::string director = relay.openSession("2001");
  const Json phoneFirst = batchOf(relay.poll(phone, 0, 0ms));
  EXPECT_EQ(senderAndText(phoneFirst), (std::vector<std::string>{kWaitingForTeacher0, kWaitingForTeacher1}));
  ASSERT_FALSE(send(relay, director, "1001", "一").refused);
  ASSERT_FALSE(send(relay, director, "1001", "二").refused);
  // Passing the first batch's last seq acknowledges it for the phone only.
  const Json phoneSecond = batchOf(relay.poll(phone, lastSeqOf(phoneFirst), 0ms));
  EXPECT_EQ(textsOf(phoneSecond), (std::vector<std::string>{"一", "二"}));
  // This poll acknowledges the two new texts for the phone, so only the tablet still holds them.
  batchOf(relay.poll(phone, lastSeqOf(phoneSecond), 0ms));

  const Json tablets = batchOf(relay.poll(tablet, 0, 0ms));
  // The tablet has acknowledged nothing, so it still gets all four messages from the start.
  EXPECT_EQ(textsOf(tablets), (std::vector<std::string>{kWaitingChats[0].text, kWaitingChats[1].text, "一", "二"}))
      << "the phone's acknowledgement is the phone's only";
  EXPECT_TRUE(batchOf(relay.poll(tablet, lastSeqOf(tablets), 0ms)).at("messages").empty());

  // Every message is now acknowledged by each of the two open sessions, and the tablet then ends.
  EXPECT_TRUE(relay.signOut(tablet));
  const std::string later = relay.openSession("1001");
  EXPECT_TRUE(batchOf(relay.poll(later, 0, 0ms)).at("messages").empty())
      << "what every open session acknowledged is gone";
}

TEST_F(MessageRelayTest, ARestartBetweenTwoPollsLosesNothingAndNumbersOn) {
  platform::TemporaryDirectory folder{"pondlet-relay"};
  // Each relay is built over the same kept folder, so replacing the relay acts as a restart.
  auto start = [&] {
    return std::make_unique<MessageRelay>(SampleData::keep(folder.path() / "state", POND_SAMPLE_DATA_DIR), quick());
  };
  auto relay = start();
  const std::string teacher = relay->openSession("1001");
  const std::string director = relay->openSession("2001");
  const Json first = batchOf(relay->poll(teacher, 0, 0ms));
  ASSERT_EQ(first.at("messages").size(), 2u);
  // The clientId "d-1" lets the relay recognise the same send when it is retried after the
  // restart.
  const MessageRelay::SendAnswer taken = send(*relay, director, "1001", "重启之前", "d-1");
  ASSERT_FALSE(taken.refused);

  // The assignment destroys the old relay after the new one is built; tokens issued before must
  // still work.
  relay = start();
  const MessageRelay::SendAnswer retried = send(*relay, director, "1001", "重启之前", "d-1");
  EXPECT_FALSE(retried.refused) << "the session outlives the restart";
  // A retry with the same clientId gets back the first send's time, and no second copy is stored.
  EXPECT_EQ(retried.sentTime, taken.sentTime) << "answered as the first time";
  ASSERT_FALSE(send(*relay, director, "1001", "重启之后", "d-2").refused);
  const Json second = batchOf(relay->poll(teacher, lastSeqOf(first), 0ms));
  EXPECT_EQ(textsOf(second), (std::vector<std::string>{"重启之前", "重启之后"})) << "once each";
  EXPECT_EQ(second.at("acked"), lastSeqOf(first));
  // The first message after the restart gets the seq that follows the last one handed out before
  // it.
  EXPECT_EQ(second.at("messages")[0].at("seq"), lastSeqOf(first) + 1) << "numbers go on from where they were";
}

TEST_F(MessageRelayTest, ASessionAcknowledgesNoMoreThanItWasHandedAndABatchIsBounded) {
  RelayLimits limits = quick();
  // A limit of 50 against the 2 samples plus 120 sends means three batches are needed: 50, 50 and
  // 22.
  limits.batchMessages = 50;
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), limits);
  const std::string director = relay.openSession("2001");
  const std::string teacher = relay.openSession("1001");
  for (int i = 1; i <= 120; ++i) ASSERT_FALSE(send(relay, director, "1001", "m" + std::to_string(i)).refused) << i;
  const Json first = batchOf(relay.poll(teacher, 0, 0ms));
  ASSERT_EQ(first.at("messages").size(), 50u);
  // m1 sits at index 2 because the two sample chats come first.
  EXPECT_EQ(first.at("messages")[2].at("text"), "m1");
  // Claiming the largest seq acknowledges only the 50 messages handed out; the next batch then
  // starts at seq 51, which is m49 (2 samples plus m1 to m48).
  const Json stray = batchOf(relay.poll(teacher, std::numeric_limits<std::int64_t>::max(), 0ms));
  EXPECT_EQ(stray.at("acked"), 50) << "what it was handed, not what it claims";
  EXPECT_EQ(stray.at("messages")[0].at("text"), "m49");
  std::vector<std::string> all;
  Json batch = first;
  // The cap of 10 polls stops a relay that never empties; the loop ends at the first empty batch.
  // It starts again from after 50, so m49 onward is counted once.
  for (int polls = 0; polls < 10 && !batch.at("messages").empty(); ++polls) {
    for (const std::string& text : textsOf(batch)) all.push_back(text);
    batch = batchOf(relay.poll(teacher, lastSeqOf(batch), 0ms));
  }
  // 122 is the 2 samples plus the 120 sends, each once and in order.
  ASSERT_EQ(all.size(), 122u);
  for (int i = 1; i <= 120; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i + 1)], "m" + std::to_string(i));
}

TEST_F(MessageRelayTest, AFullInboxRefusesUntilItsMessagesAreRead) {
  RelayLimits limits = quick();
  // An inbox of 4 messages with 2 samples leaves room for two more; with textBytes 8 the nine-byte
  // text is too long.
  limits.inboxMessages = 4;
  limits.textBytes = 8;
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), limits);
  const std::string teacher = relay.openSession("1001");
  const std::string director = relay.openSession("2001");
  EXPECT_EQ(send(relay, director, "1001", "123456789").refused, MessageRelay::Refusal::message) << "too long";
  EXPECT_FALSE(send(relay, director, "1001", "三").refused);
  EXPECT_FALSE(send(relay, director, "1001", "四").refused);
  // The two samples plus the two new texts fill all 4 places.
  EXPECT_EQ(send(relay, director, "1001", "五").refused, MessageRelay::Refusal::inboxFull);
  const Json held = batchOf(relay.poll(teacher, 0, 0ms));
  EXPECT_EQ(held.at("messages").size(), 4u) << "nothing dropped";
  // Acknowledging all four empties the inbox.
  batchOf(relay.poll(teacher, lastSeqOf(held), 0ms));
  EXPECT_FALSE(send(relay, director, "1001", "五").refused) << "read, so there is room";
}

TEST_F(MessageRelayTest, ASessionNotHeardFromEndsAndLeavesItsMessagesForTheNext) {
  RelayLimits limits = quick();
  // sessionIdle is 50ms and the test sleeps 100ms, so afterwards the token is refused.
  limits.sessionIdle = 50ms;
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), limits);
  const std::string gone = relay.openSession("1001");
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(relay.poll(gone, 0, 0ms).refused, MessageRelay::Refusal::token);
  const std::string next = relay.openSession("1001");
  // The ended session acknowledged nothing, so a new session still gets both samples.
  EXPECT_EQ(batchOf(relay.poll(next, 0, 0ms)).at("messages").size(), 2u);
}

// A relaunch names the installation's previous token when it connects with its new one.
TEST_F(MessageRelayTest, AConnectThatResumesASessionOfItsUserGoesOnFromItsCursor) {
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), quick());
  const std::string director = relay.openSession("2001");
  const std::string before = relay.openSession("1001");
  const Json first = batchOf(relay.poll(before, 0, 0ms));
  ASSERT_EQ(first.at("messages").size(), 2u);
  ASSERT_FALSE(send(relay, director, "1001", "读过的").refused);
  const Json read = batchOf(relay.poll(before, lastSeqOf(first), 0ms));
  ASSERT_EQ(textsOf(read), std::vector<std::string>{"读过的"});
  // The quit came before the next poll could acknowledge "读过的"; then one more came.
  batchOf(relay.poll(before, lastSeqOf(first), 0ms));
  // The poll just before used the first batch's seq again, so it acknowledged only the samples and
  // handed "读过的" out a second time without acknowledging it.
  ASSERT_FALSE(send(relay, director, "1001", "没读的").refused);

  const std::string other = relay.openSession("2001");
  const std::string after = relay.openSession("1001");
  // A resume that names another user's session is ignored: the connect still answers 1001, and the
  // other session stays open, as the next line shows.
  EXPECT_EQ(relay.connect(after, other), "1001") << "another user's session is not resumed";
  EXPECT_EQ(relay.connect(other), "2001");
  // Resuming before carries its cursor over to after and ends before.
  EXPECT_EQ(relay.connect(after, before), "1001");
  EXPECT_EQ(relay.connect(before), std::nullopt) << "the resumed session has ended";
  // after starts from before's acknowledged cursor: the samples stay read, and both later messages
  // come.
  EXPECT_EQ(textsOf(batchOf(relay.poll(after, 0, 0ms))), (std::vector<std::string>{"读过的", "没读的"}))
      << "what was acknowledged stays read; what was only handed out comes again";
}

// A session not heard from for holdIdle holds a full inbox no longer than the sessions
// that read it need; with nobody reading, the inbox stays full.
TEST_F(MessageRelayTest, AFullInboxLetsGoOfWhatOnlyQuietSessionsHold) {
  // The two samples and two sends fill the 4 places; holdIdle is 50ms.
  RelayLimits limits = quick();
  limits.inboxMessages = 4;
  limits.holdIdle = 50ms;
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), limits);
  const std::string director = relay.openSession("2001");
  const std::string quiet = relay.openSession("1001");
  const std::string reader = relay.openSession("1001");
  ASSERT_FALSE(send(relay, director, "1001", "一").refused);
  ASSERT_FALSE(send(relay, director, "1001", "二").refused);
  // Both 1001 sessions were just heard from, so nothing in the full inbox may go.
  EXPECT_EQ(send(relay, director, "1001", "三").refused, MessageRelay::Refusal::inboxFull)
      << "every session was heard from just now";
  std::this_thread::sleep_for(100ms);
  // After 100ms both sessions are quiet, but no session has acknowledged anything, so nothing is
  // let go.
  EXPECT_EQ(send(relay, director, "1001", "三").refused, MessageRelay::Refusal::inboxFull)
      << "nobody has read: nothing may go";
  const Json read = batchOf(relay.poll(reader, 0, 0ms));
  // The reader is handed the two samples and both sends.
  ASSERT_EQ(read.at("messages").size(), 4u);
  batchOf(relay.poll(reader, lastSeqOf(read), 0ms));
  // The reader's acknowledgement, together with the quiet session's silence, lets the four read
  // messages go and makes room.
  EXPECT_FALSE(send(relay, director, "1001", "三").refused) << "what the reader has read goes";
  const Json late = batchOf(relay.poll(quiet, 0, 0ms));
  // The quiet session's acked value jumps to the reader's, past messages it was never handed.
  EXPECT_EQ(late.at("acked"), lastSeqOf(read)) << "the quiet session's cursor skipped past it";
  EXPECT_EQ(textsOf(late), std::vector<std::string>{"三"});
  EXPECT_EQ(textsOf(batchOf(relay.poll(reader, lastSeqOf(read), 0ms))), std::vector<std::string>{"三"});
}

// Letting go of what only a quiet session holds makes room only when it frees enough:
// here the read messages are fewer bytes than a long text needs beside the unread one.
TEST_F(MessageRelayTest, AFullInboxTakesNoTextThatWhatGoesLeavesNoRoomFor) {
  // The byte size of the two sample chats as std::string bytes, which need not equal their
  // character count.
  const std::size_t waiting = std::string(kWaitingChats[0].text).size() + std::string(kWaitingChats[1].text).size();
  const std::string shortText = "短";
  const std::string unread(100, 'u');
  // One byte more than the samples plus the short text, so freeing those read messages is not
  // enough while the 100-byte unread text stays.
  const std::string longText(waiting + shortText.size() + 1, 'l');
  RelayLimits limits = quick();
  limits.holdIdle = 1s;  // long beside the reader's steps, however loaded the machine
  // Once the unread text is in, the inbox sits exactly at its byte cap.
  limits.inboxBytes = waiting + shortText.size() + unread.size();  // the samples, the short text and the unread one
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), limits);
  const std::string director = relay.openSession("2001");
  const std::string quiet = relay.openSession("1001");
  const std::string reader = relay.openSession("1001");
  ASSERT_FALSE(send(relay, director, "1001", shortText).refused);
  const Json read = batchOf(relay.poll(reader, 0, 0ms));
  // The two samples and the short text.
  ASSERT_EQ(read.at("messages").size(), 3u);
  ASSERT_FALSE(send(relay, director, "1001", unread).refused) << "it fills the inbox to its last byte";
  std::this_thread::sleep_for(limits.holdIdle + 100ms);  // the quiet session falls quiet
  // This poll acknowledges up to the short text and hands out the unread one without acknowledging
  // it.
  const Json handed = batchOf(relay.poll(reader, lastSeqOf(read), 0ms));
  ASSERT_EQ(textsOf(handed), std::vector<std::string>{unread}) << "read up to the short text, handed the unread one";

  EXPECT_EQ(send(relay, director, "1001", longText).refused, MessageRelay::Refusal::inboxFull)
      << "the read messages go, yet the long text would pass the byte cap";
  // Acknowledging the unread text lets everything go, and the long text, which is shorter than the
  // byte cap, fits.
  batchOf(relay.poll(reader, lastSeqOf(handed), 0ms));
  EXPECT_FALSE(send(relay, director, "1001", longText).refused) << "the unread one read too, there is room";
  // The quiet session skipped past everything the reader read, so it gets only the long text.
  EXPECT_EQ(textsOf(batchOf(relay.poll(quiet, 0, 0ms))), std::vector<std::string>{longText});
}

TEST_F(MessageRelayTest, OnlySoManyPollsWait) {
  RelayLimits limits = quick();
  // Only one waiting place is shared by all sessions.
  limits.waitingPolls = 1;
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), limits);
  const std::string teacher = relay.openSession("1001");
  const std::string director = relay.openSession("2001");
  // Each session's cursor is set past what it already holds, so the polls below find nothing and
  // would have to wait.
  const std::int64_t teacherHas = lastSeqOf(batchOf(relay.poll(teacher, 0, 0ms)));
  const std::int64_t directorHas = lastSeqOf(batchOf(relay.poll(director, 0, 0ms)));
  // Whichever comes second finds the one waiting place taken and is answered at once.
  auto first = std::async(std::launch::async, [&] { return relay.poll(teacher, teacherHas, 4000ms); });
  auto second = std::async(std::launch::async, [&] { return relay.poll(director, directorHas, 4000ms); });
  const auto until = std::chrono::steady_clock::now() + 3000ms;
  // Spins until either poll returns or 3 seconds pass; the one without a waiting place should
  // return at once.
  while (first.wait_for(5ms) != std::future_status::ready && second.wait_for(5ms) != std::future_status::ready &&
         std::chrono::steady_clock::now() < until) {
  }
  // Closing answers the poll that is still waiting, so both futures become ready for get().
  relay.close();
  const MessageRelay::PollAnswer answers[] = {first.get(), second.get()};
  // Exactly one of the two polls was refused.
  EXPECT_NE(answers[0].refused.has_value(), answers[1].refused.has_value());
  for (const auto& answer : answers) {
    if (answer.refused) {
      EXPECT_EQ(answer.refused, MessageRelay::Refusal::busy);
    }
  }
}

TEST_F(MessageRelayTest, AParentAnswersATeacherAMomentLaterInTurn) {
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR), quick());
  const std::string teacher = relay.openSession("1001");
  // The teacher's cursor, placed after the samples.
  const std::int64_t last = lastSeqOf(batchOf(relay.poll(teacher, 0, 0ms)));
  ASSERT_FALSE(send(relay, teacher, "70017", "好的,我们会注意的").refused);
  // A poll that does not wait finds no answer yet: the parent's reply comes later, not together
  // with the send.
  EXPECT_TRUE(batchOf(relay.poll(teacher, last, 0ms)).at("messages").empty()) << "not at once";
  const Json answer = batchOf(relay.poll(teacher, last, 2000ms));
  // The parent answers in turn: the first send gets kParentReplies[0], the next kParentReplies[1].
  EXPECT_EQ(senderAndText(answer), std::vector<std::string>{std::string("70017:") + kParentReplies[0]});
  // target is the conversation partner seen from the teacher's side.
  EXPECT_EQ(answer.at("messages")[0].at("target"), "70017");
  ASSERT_FALSE(send(relay, teacher, "70017", "明天见").refused);
  const Json second = batchOf(relay.poll(teacher, lastSeqOf(answer), 2000ms));
  EXPECT_EQ(senderAndText(second), std::vector<std::string>{std::string("70017:") + kParentReplies[1]});

  // Type 2, an empty text, and a text to oneself are each refused as a message fault.
  EXPECT_EQ(relay.send(teacher, 2, "70017", "讨论组", "").refused, MessageRelay::Refusal::message) << "private only";
  EXPECT_EQ(send(relay, teacher, "70017", "").refused, MessageRelay::Refusal::message);
  EXPECT_EQ(send(relay, teacher, "1001", "自己").refused, MessageRelay::Refusal::message);
}

TEST_F(MessageRelayTest, ClosingAnswersAWaitingPollAtOnce) {
  // Default limits are used here.
  MessageRelay relay(SampleData::load(POND_SAMPLE_DATA_DIR));
  const std::string director = relay.openSession("2001");
  const std::int64_t last = lastSeqOf(batchOf(relay.poll(director, 0, 0ms)));
  std::thread closer([&] {
    std::this_thread::sleep_for(50ms);
    relay.close();
  });
  const auto started = std::chrono::steady_clock::now();
  // The poll asks to wait 4 seconds but returns empty once close runs after about 50ms; the
  // 2-second bound leaves room for a slow machine.
  EXPECT_TRUE(batchOf(relay.poll(director, last, 4000ms)).at("messages").empty());
  closer.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2000ms);
}

}  // namespace
}  // namespace sampleserver
