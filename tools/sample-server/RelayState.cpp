/*
 * Converts the message relay's state to and from the JSON kept in relay.json, and loads that file.
 * relayStateJson writes the inboxes keyed by user id, the sessions keyed by token and the answer
 * list. relayStateFrom reads the same shape back, checking each member's kind, order and range,
 * and throws SampleDataError prefixed "relay.json: " at the first mismatch. Steady-clock times are
 * not written: on load, each session's lastSeen and each answer's due time become the `now` passed
 * in. loadRelayState reads the file and returns none when it does not exist.
 */
#include "RelayState.h"

#include <fstream>
#include <system_error>

#include "SampleData.h"

namespace sampleserver {
namespace {

SampleDataError broken(const std::string& what) { return SampleDataError("relay.json: " + what); }

// Looks `key` up and tests it with a Json member predicate such as &Json::is_array, so one helper
// serves every kind. It returns a reference into `object`, valid only while `object` lives.
const Json& member(const Json& object, const char* key, bool (Json::*is)() const noexcept) {
  auto found = object.find(key);
  if (found == object.end() || !((*found).*is)()) throw broken(std::string("\"") + key + "\" missing or of the wrong kind");
  return *found;
}

// An integer member that is 0 or more; a value of another kind, or a negative one, throws.
std::int64_t number(const Json& object, const char* key) {
  const std::int64_t value = member(object, key, &Json::is_number_integer).get<std::int64_t>();
  if (value < 0) throw broken(std::string("\"") + key + "\" below 0");
  return value;
}

// Bytes of the message's "text" string, or 0 when it is missing or not text. inboxFrom sums these,
// so textBytes is rebuilt on load rather than read from the file.
std::size_t textBytesOf(const Json& message) {
  auto text = message.find("text");
  return text != message.end() && text->is_string() ? text->get_ref<const std::string&>().size() : 0;
}

RelayInbox inboxFrom(const Json& json) {
  RelayInbox inbox;
  inbox.lastSeq = number(json, "lastSeq");
  // Starting at 0 makes the first seq at least 1, and each later one must rise strictly without
  // passing lastSeq. With lastSeq 5, seqs 3,4,5 pass, while 4,3 or 6 throw. lastSeq may exceed the
  // largest seq kept.
  std::int64_t previous = 0;
  for (const Json& item : member(json, "messages", &Json::is_array)) {
    if (!item.is_object()) throw broken("a message is not an object");
    RelayMessage message{number(item, "seq"), member(item, "message", &Json::is_object)};
    if (message.seq <= previous || message.seq > inbox.lastSeq) throw broken("message numbers out of order");
    previous = message.seq;
    inbox.textBytes += textBytesOf(message.message);
    inbox.messages.push_back(std::move(message));
  }
  // Sends keep the file's order; each needs a text clientId and a sentTime of 0 or more.
  for (const Json& item : member(json, "sent", &Json::is_array)) {
    if (!item.is_object()) throw broken("a send is not an object");
    inbox.sent.emplace_back(member(item, "clientId", &Json::is_string).get<std::string>(), number(item, "sentTime"));
  }
  return inbox;
}

}  // namespace

// textBytes, lastSeen and answers' due times are left out. Inboxes and sessions come out in map
// key order.
Json relayStateJson(const RelayState& state) {
  Json inboxes = Json::object();
  for (const auto& [user, inbox] : state.inboxes) {
    Json messages = Json::array();
    for (const RelayMessage& message : inbox.messages) messages.push_back({{"seq", message.seq}, {"message", message.message}});
    Json sent = Json::array();
    for (const auto& [clientId, sentTime] : inbox.sent) sent.push_back({{"clientId", clientId}, {"sentTime", sentTime}});
    inboxes[user] = {{"lastSeq", inbox.lastSeq}, {"messages", std::move(messages)}, {"sent", std::move(sent)}};
  }
  Json sessions = Json::object();
  for (const auto& [token, session] : state.sessions) {
    sessions[token] = {{"user", session.user}, {"acked", session.acked}, {"handed", session.handed}};
  }
  Json answers = Json::array();
  for (const RelayAnswer& answer : state.answers) answers.push_back({{"user", answer.user}, {"message", answer.message}});
  return {{"inboxes", std::move(inboxes)}, {"sessions", std::move(sessions)}, {"answers", std::move(answers)}};
}

// Every session gets lastSeen `now`, and every answer is due at `now`, that is at once. A session
// whose acked exceeds handed is refused.
RelayState relayStateFrom(const Json& json, RelayClock::time_point now) {
  if (!json.is_object()) throw broken("not a JSON object");
  RelayState state;
  for (const auto& [user, inbox] : member(json, "inboxes", &Json::is_object).items()) {
    if (!inbox.is_object()) throw broken("an inbox is not an object");
    state.inboxes[user] = inboxFrom(inbox);
  }
  for (const auto& [token, item] : member(json, "sessions", &Json::is_object).items()) {
    if (!item.is_object()) throw broken("a session is not an object");
    RelaySession session{member(item, "user", &Json::is_string).get<std::string>(), number(item, "acked"),
                         number(item, "handed"), now};
    if (session.acked > session.handed) throw broken("a session acknowledged more than it was handed");
    state.sessions.emplace(token, std::move(session));
  }
  for (const Json& item : member(json, "answers", &Json::is_array)) {
    if (!item.is_object()) throw broken("an answer is not an object");
    state.answers.push_back(
        {now, member(item, "user", &Json::is_string).get<std::string>(), member(item, "message", &Json::is_object)});
  }
  return state;
}

std::optional<RelayState> loadRelayState(const std::filesystem::path& file, RelayClock::time_point now) {
  std::error_code error;
  // exists with an error_code reports false on an error too, so a file that cannot be checked
  // loads as none.
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw broken("cannot be opened");
  // Without exceptions, bad JSON yields a discarded value, which is turned into SampleDataError.
  const Json json = Json::parse(in, nullptr, false);
  if (json.is_discarded()) throw broken("not valid JSON");
  return relayStateFrom(json, now);
}

}  // namespace sampleserver
