#include "contacts/ParentCache.h"

#include "model/AllUserInfo.h"

void rememberParents(model::Store& store, const std::vector<TRAddressDetails>& parents) {
  for (const TRAddressDetails& parent : parents) {
    if (!parent.parent_id || parent.parent_id->empty()) continue;
    if (auto stored = store.findFirst<AllUserInfo>("WHERE ID = ?", {*parent.parent_id})) {
      stored->name = parent.parent_name;
      stored->face_url = parent.parent_face;
      store.update(*stored);
      continue;
    }
    AllUserInfo row;
    row.ID = parent.parent_id;
    row.name = parent.parent_name;
    row.face_url = parent.parent_face;
    store.save(row);
  }
}
