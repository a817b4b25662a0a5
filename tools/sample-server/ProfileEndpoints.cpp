#include <cstddef>
#include <optional>
#include <string>

#include "Endpoints.h"
#include "core/PercentEscape.h"

namespace sampleserver {
namespace {

constexpr std::size_t kLongestNickname = 10;

// As the phone counts a text's length: UTF-16 code units, two for a character beyond
// the basic plane (a four-byte UTF-8 sequence).
std::size_t utf16Length(const std::string& text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

// "Safe_modUserInfo.do": the nickname and the face of the signed-in user, each under
// the key of the user's role ("teacher_…" for a teacher, "directer_…" for a director).
// Keys of the other role are not the user's and are ignored.
Reply modUserInfo(SampleState& state, const Query& query, const Session& session) {
  Json& user = state.userOf(session);
  const std::string prefix = textOf(user, "roleType") == "2" ? "teacher_" : "directer_";
  const auto nickname = query.find(prefix + "nickname");
  const auto face = query.find(prefix + "face");
  if (nickname == query.end() && face == query.end()) return refusal("没有要修改的信息");

  // The screens escape the nickname and the face before the client escapes the whole
  // query again, so the values arrive still escaped once: undo that.
  std::optional<std::string> newNickname;
  if (nickname != query.end()) {
    newNickname = platform::percentDecode(nickname->second);
    if (newNickname->empty()) return refusal("请输入昵称");
    if (utf16Length(*newNickname) > kLongestNickname) return refusal("昵称不能超过10位");
  }
  std::optional<std::string> newFace;
  if (face != query.end()) {
    newFace = platform::percentDecode(face->second);
    if (newFace->empty()) return refusal("头像地址不能为空");
  }
  if (newNickname) user[prefix + "nickname"] = *newNickname;
  if (newFace) user[prefix + "face"] = *newFace;
  return Reply{1, "修改成功", std::nullopt};
}

}  // namespace

void addProfileEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Safe_modUserInfo.do", [&state](const Query& query, const Session& session) {
    return modUserInfo(state, query, session);
  });
}

}  // namespace sampleserver
