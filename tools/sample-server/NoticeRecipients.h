#pragma once
// Who a notice goes to. A receipt's "role_type" is the recipient's own role: "1" for a
// student's family, "2" for a teacher, "3" for a director. The composers send the
// sender's role with every recipient, so the server works the recipient's role out
// from the id.

#include <optional>
#include <string>
#include <vector>

#include "SampleData.h"

namespace sampleserver {

struct NoticeRecipient {
  std::string id;
  std::string name;
  std::string role;
};

// The recipients named by the comma-joined `ids` and `names` (unescaped), each a
// student of the sender's kindergarten or a member of its staff, without repeats;
// none when an id is nobody's there or the two lists differ in length.
std::optional<std::vector<NoticeRecipient>> namedRecipients(const SampleData& data, const Json& sender,
                                                            const std::string& ids, const std::string& names);

// The whole school: every student and every teacher of the sender's kindergarten,
// the sender left out.
std::vector<NoticeRecipient> wholeSchool(const SampleData& data, const Json& sender);

}  // namespace sampleserver
