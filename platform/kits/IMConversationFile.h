#pragma once
// Where and how the kit keeps an account's conversations between runs: one file a user
// id under the documents folder's "im" folder, holding what IMConversationStore::kept()
// gives as JSON:
//
//   {"conversations":[{"type":1,"target":"p2","unread":1,"messages":[
//      {"direction":"receive","status":"received","sender":"p2","text":"老师好",
//       "kind":"text","source":"","sentTime":1797062400000}]}]}
//
// The least recently active conversation comes first, each one's messages oldest first.
// A message's id is not kept: the store gives a restored message a new one.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/IMConversationStore.h"

namespace platform {

// The file of `userId`'s conversations: "im/<name>.json" under `documents`, the name
// the id with every byte but A-Z a-z 0-9 - _ written as "%XX", so that no id reaches
// outside the folder or names another's file; an id too long for a file name is named
// by its SHA-256.
std::filesystem::path conversationFile(const std::filesystem::path& documents, const std::string& userId);

std::string encodeConversations(const std::vector<IMConversationStore::Kept>& conversations);

// What a file gives back: its newest IMConversationStore::kConversationsKept
// conversations, least recently active first (a file of an earlier run may list more).
struct KeptConversations {
  std::vector<IMConversationStore::Kept> conversations;
  // How many the file lists: more than `conversations` holds when older ones were left out.
  std::size_t listed = 0;
};
// None when `text` is not such a file: not JSON, nested deeper than such a file, no
// "conversations" list, or an entry of the wrong shape. Fields it does not know are skipped.
std::optional<KeptConversations> decodeConversations(std::string_view text);

}  // namespace platform
