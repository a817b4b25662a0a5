#pragma once
// The parents an installation check has listed, remembered in the chat-user cache: a
// parent's row (found by ID = parent_id) takes the new name and face; a parent without
// one gets a new row. Opening the same student twice so writes no second row. Rows
// without a parent id are skipped: they could not be found again.

#include <vector>

#include "app/ChatUsers.h"
#include "contacts/TRAddressDetails.h"

void rememberParents(ChatUsers& users, const std::vector<TRAddressDetails>& parents);
