#pragma once
// The envelope every main-API reply travels in: "resultCode", "message" and,
// when there are rows, "root".

#include <optional>
#include <string>

#include "SampleJson.h"

namespace sampleserver {

struct Reply {
  int resultCode = 0;
  std::string message;
  std::optional<Json> root;

  Json envelope() const;
};

// resultCode 1 with the rows.
Reply success(Json root, std::string message = "查询成功");
// resultCode 0: the server refuses the request.
Reply refusal(std::string message);
// resultCode -1: the session is unknown, so the client must sign in again.
Reply sessionExpired();

}  // namespace sampleserver
