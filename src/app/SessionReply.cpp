/*
 * Takes the first row of a reply list as the session record; gives none for a non-list or empty
 * list.
 */
#include "app/SessionReply.h"

#include "model/RecordMapper.h"

std::optional<TRuserInfos> sessionFromReply(const platform::Json& root) {
  if (!root.is_array() || root.empty()) return std::nullopt;
  return model::mapRecord<TRuserInfos>(root.front());
}
