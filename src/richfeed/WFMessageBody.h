#pragma once
// A feed post, filled by the feed screen that builds it.

#include <string>
#include <vector>

#include "richfeed/WFReplyBody.h"

struct WFMessageBody {
  std::string posterImgstr;                  // the poster's portrait, a picture of the app's own
  std::string posterName;                    // the poster's display name
  std::string posterIntro;                   // an introduction line, shown nowhere
  std::string posterContent;                 // the text, with emoticon codes
  std::vector<std::string> posterPostImage;  // the post's pictures (the app's own), in display order
  std::vector<std::string> posterFavour;     // who likes the post, in order
  std::vector<WFReplyBody> posterReplies;    // oldest first
  bool isFavour = false;                     // the current user likes it
  std::string MessageTime;                   // shown as written
  std::string isCollection = "0";            // "1" when in the user's favourites
};
