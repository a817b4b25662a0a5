#include <cstddef>
#include <optional>
#include <string>

#include "Endpoints.h"

namespace sampleserver {
namespace {

constexpr std::size_t kLongestNickname = 10;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The app's screens escape names and paths before its client escapes the whole query
// again, so the query's values arrive still escaped once: undo that. A "%" that starts
// no escape stays as it is.
std::string unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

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

  std::optional<std::string> newNickname;
  if (nickname != query.end()) {
    newNickname = unescaped(nickname->second);
    if (newNickname->empty()) return refusal("请输入昵称");
    if (utf16Length(*newNickname) > kLongestNickname) return refusal("昵称不能超过10位");
  }
  std::optional<std::string> newFace;
  if (face != query.end()) {
    newFace = unescaped(face->second);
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
