#pragma once
// The chat users the app knows: rows of the local store (AllUserInfo) and the chat
// kit's entries made from them. It alone writes those rows.
//
// - find: a user by user_id, as the kit's entry (name, and the picture under the
//   portrait base); none when no row has that user. Any thread.
// - keep: rows the server listed, written by user_id (an existing row takes the new
//   name and picture, another gets a new row) and each refreshed in the kit. Rows
//   without a user_id are skipped. Any thread.
// - keepListed: a user listed by id elsewhere (the parents of an installation check),
//   written by ID with name and face_url in rows of its own. Any thread.
// - lookUp: asks the server (Messaging_selectNoReadList.do, user_id = the ids joined
//   by ",") for users no row knows. One request at most is in flight; ids asked
//   meanwhile wait, and go in the next request, up to kBatchSize a request, each id
//   asked once while it waits or is asked. A reply's rows are kept, then
//   kUsersKeptNotification is posted and the next batch leaves; a refused or failed
//   request forgets its ids (a later lookUp or refresh asks again) and the next batch
//   leaves; a request dropped unanswered (an expired session) forgets its ids and sends
//   no more until the next lookUp or refresh. Any thread: the request leaves from the
//   user-interface thread.
// - refresh: asks the same way, in the same queue, for every id given, in their order,
//   known users too: their names and pictures may have changed. An id already waiting
//   keeps its place; one in the request in flight is asked again after it, as that
//   answer may predate the change. On the user-interface thread.

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kits/IMKit.h"
#include "model/AllUserInfo.h"
#include "model/Store.h"

class ChatUsers : public std::enable_shared_from_this<ChatUsers> {
 public:
  static constexpr const char* kUsersEndpoint = "Messaging_selectNoReadList.do";
  static constexpr std::size_t kBatchSize = 100;
  // Posted on the user-interface thread (object: this) once a looked-up batch is kept.
  static constexpr const char* kUsersKeptNotification = "PondletChatUsersKept";

  explicit ChatUsers(model::Store& store);

  // The main server's base URL that pictures are under; set once at launch, before
  // another thread asks.
  void setPortraitBase(std::string base) { portraitBase_ = std::move(base); }

  std::optional<platform::IMUserInfo> find(const std::string& userId) const;
  void keep(const std::vector<AllUserInfo>& rows);
  void keepListed(const std::string& id, const std::optional<std::string>& name,
                  const std::optional<std::string>& faceURL);
  void lookUp(const std::string& userId);
  void refresh(const std::vector<std::string>& userIds);

 private:
  void enqueue(const std::string& userId);
  // Puts `userId` in the queue unless it waits there already.
  void addWaiting(const std::string& userId);
  void sendNextBatch();
  // The batch `asked` is over: its ids may be asked again.
  void forget(const std::vector<std::string>& asked);

  model::Store& store_;
  std::string portraitBase_;
  // On the user-interface thread only.
  std::deque<std::string> waiting_;
  std::set<std::string> waitingIds_;
  std::set<std::string> askedIds_;  // in the request in flight
  bool inFlight_ = false;
};
