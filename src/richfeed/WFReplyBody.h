#pragma once
// A reply under a feed post.

#include <string>

struct WFReplyBody {
  std::string replyUser;    // the author's display name
  std::string repliedUser;  // the user answered; "" when the reply answers the post
  std::string replyInfo;    // the reply's text, with emoticon codes
};
