// Arbitrary bytes through the whole reply road: decode, clean, envelope, map.
// Nothing may crash, hang or read out of bounds, whatever the server sends.

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/FriendModel.h"
#include "model/RecordMapper.h"
#include "model/TRStduent.h"
#include "model/TRuserInfos.h"
#include "net/ReplyEnvelope.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  for (auto envelope : {net::Envelope::main, net::Envelope::positioning, net::Envelope::synchronous}) {
    net::ReplyOutcome outcome = net::readReply({true, 200, "application/json", body, {}}, envelope);
    auto students = model::mapRecords<TRStduent>(outcome.root);
    auto teachers = model::mapRecords<FriendModel>(outcome.root);
    if (outcome.root.is_array() && !outcome.root.empty()) {
      auto user = model::mapRecord<TRuserInfos>(outcome.root.front());
      (void)user;
    }
    (void)students;
    (void)teachers;
  }
  return 0;
}
