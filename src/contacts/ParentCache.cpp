/*
 * Hands each listed parent's id, name and face to the chat-user cache, one call per row.
 */
#include "contacts/ParentCache.h"

void rememberParents(ChatUsers& users, const std::vector<TRAddressDetails>& parents) {
  for (const TRAddressDetails& parent : parents) {
    users.keepListed(parent.parent_id.value_or(""), parent.parent_name, parent.parent_face);
  }
}
