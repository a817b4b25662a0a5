#pragma once
// The built-in sample content of the feed screens: parents' questions with their
// pictures, likes and replies, some from an expert. Each screen that shows the feed
// makes a fresh copy when it loads; what a person changes lives in that copy only.
//
// The screens differ a little in what they show:
// - questions (the Q&A feed): the six posts as written below;
// - classroom (the expert classroom's Q&A page): the first post carries nine pictures,
//   a fourth reply, no likes and no introduction;
// - favourites (the favourites' Q&A tab): the third post carries six pictures, not
//   nine.

#include <memory>
#include <vector>

#include "richfeed/WFMessageBody.h"

// The name every like and reply made in a feed screen goes under, and under which the
// sample content shows the current user's own likes and replies.
inline constexpr const char* kFeedCurrentUser = "小鹭";

enum class FeedSampleVariant { questions, classroom, favourites };

struct FeedSamples {
  // The sample replies, the ones the posts list and one that no post lists.
  std::vector<WFReplyBody> replies;
  // The posts in display order; each has lists of its own.
  std::vector<std::shared_ptr<WFMessageBody>> posts;
};

FeedSamples makeFeedSamples(FeedSampleVariant variant);
