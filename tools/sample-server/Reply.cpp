/*
 * Turns a Reply into its JSON envelope and makes the three standard replies: success with rows
 * (resultCode 1), refusal (0) and sessionExpired (-1), the last two without "root".
 */
#include "Reply.h"

#include <utility>

namespace sampleserver {

Json Reply::envelope() const {
  Json body = Json::object();
  body["resultCode"] = resultCode;
  body["message"] = message;
  if (root) body["root"] = *root;
  return body;
}

Reply success(Json root, std::string message) { return Reply{1, std::move(message), std::move(root)}; }

Reply refusal(std::string message) { return Reply{0, std::move(message), std::nullopt}; }

Reply sessionExpired() { return Reply{-1, "登录超时,请重新登录", std::nullopt}; }

}  // namespace sampleserver
