// The one sample fixture the three feed screens read, and how each screen's copy
// differs from the Q&A feed's.
#include <gtest/gtest.h>

#include <algorithm>

#include "richfeed/FeedSamples.h"
#include "richfeed/YMTextData.h"

namespace {

// The four-iterator std::equal also requires equal lengths; only the three listed fields decide
// whether two replies match.
bool sameReplies(const std::vector<WFReplyBody>& a, const std::vector<WFReplyBody>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const WFReplyBody& x, const WFReplyBody& y) {
    return x.replyUser == y.replyUser && x.repliedUser == y.repliedUser && x.replyInfo == y.replyInfo;
  });
}

// Only the fields listed here count; a difference in any other field does not make two posts
// unequal.
bool samePost(const WFMessageBody& a, const WFMessageBody& b) {
  return a.posterName == b.posterName && a.posterIntro == b.posterIntro && a.posterContent == b.posterContent &&
         a.posterPostImage == b.posterPostImage && a.posterFavour == b.posterFavour && a.isFavour == b.isFavour &&
         a.isCollection == b.isCollection && sameReplies(a.posterReplies, b.posterReplies);
}

// The question variant has six posts and six replies; the table gives each post's picture, reply
// and like counts and whether it is liked.
TEST(FeedSamples, TheQuestionsCarryTheirPicturesRepliesAndLikes) {
  const auto samples = makeFeedSamples(FeedSampleVariant::questions);
  ASSERT_EQ(samples.posts.size(), 6u);
  ASSERT_EQ(samples.replies.size(), 6u);
  struct Shape {
    std::size_t pictures, replies, likes;
    bool liked;
  };
  const Shape shapes[] = {{1, 3, 4, true}, {3, 3, 3, false}, {9, 6, 5, true},
                          {5, 1, 0, false}, {4, 3, 8, false}, {5, 5, 5, false}};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE("post " + std::to_string(i + 1));
    const WFMessageBody& post = *samples.posts[i];
    EXPECT_EQ(post.posterPostImage.size(), shapes[i].pictures);
    EXPECT_EQ(post.posterReplies.size(), shapes[i].replies);
    EXPECT_EQ(post.posterFavour.size(), shapes[i].likes);
    EXPECT_EQ(post.isFavour, shapes[i].liked);
    // Liked exactly when the current user is among the likers.
    EXPECT_EQ(std::count(post.posterFavour.begin(), post.posterFavour.end(), kFeedCurrentUser) == 1, post.isFavour);
    EXPECT_EQ(post.posterImgstr, "mao.jpg");
    EXPECT_EQ(post.MessageTime, "2015-10-19, 15:00");
    EXPECT_EQ(post.posterIntro, "这个人很懒，什么都没有留下");
    EXPECT_EQ(post.isCollection, "0");
  }
  // The sixth post is by the author of the last reply to the post.
  EXPECT_EQ(samples.posts[5]->posterName, samples.replies[4].replyUser);
  // Two posts share each text; the texts carry links and emoticons for the layout.
  EXPECT_EQ(samples.posts[0]->posterContent, samples.posts[1]->posterContent);
  EXPECT_EQ(samples.posts[4]->posterContent, samples.posts[5]->posterContent);
  // Laying a post out at width 375 fills attributedDataShuoshuo with the links found in its text.
  // The third post yields two web addresses, and the fourth one 11-unit phone number.
  YMTextData third;
  third.setMessageBody(samples.posts[2]);
  third.calculateShuoshuoHeightWithWidth(375, true);
  EXPECT_EQ(third.attributedDataShuoshuo.size(), 2u);  // two web addresses
  YMTextData fourth;
  fourth.setMessageBody(samples.posts[3]);
  fourth.calculateShuoshuoHeightWithWidth(375, true);
  ASSERT_EQ(fourth.attributedDataShuoshuo.size(), 1u);  // a mobile number
  EXPECT_EQ(fourth.attributedDataShuoshuo[0].text.size(), 11u);
}

// Each variant is built by its own call to makeFeedSamples.
TEST(FeedSamples, EachScreenGetsItsOwnCopyWithItsDifferences) {
  const auto questions = makeFeedSamples(FeedSampleVariant::questions);
  const auto classroom = makeFeedSamples(FeedSampleVariant::classroom);
  const auto favourites = makeFeedSamples(FeedSampleVariant::favourites);

  const WFMessageBody& first = *classroom.posts[0];
  EXPECT_EQ(first.posterPostImage.size(), 9u);
  ASSERT_EQ(first.posterReplies.size(), 4u);
  // The classroom first post's fourth reply repeats its first.
  EXPECT_TRUE(sameReplies({first.posterReplies[3]}, {first.posterReplies[0]}));
  EXPECT_TRUE(first.posterFavour.empty());
  EXPECT_FALSE(first.isFavour);
  EXPECT_EQ(first.posterIntro, "");
  EXPECT_EQ(favourites.posts[2]->posterPostImage.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE("post " + std::to_string(i + 1));
    // Classroom differs from questions only in the first post, favourites only in the third.
    EXPECT_EQ(samePost(*classroom.posts[i], *questions.posts[i]), i != 0);
    EXPECT_EQ(samePost(*favourites.posts[i], *questions.posts[i]), i != 2);
    // The pointers differ, so each call makes its own post objects rather than sharing the
    // question variant's.
    EXPECT_NE(classroom.posts[i], questions.posts[i]);
  }

  // A reply added to one post shows in that post only.
  auto samples = makeFeedSamples(FeedSampleVariant::questions);
  // Adding a reply to the first post leaves the second post's three replies untouched, so posts do
  // not share reply lists.
  samples.posts[0]->posterReplies.push_back({kFeedCurrentUser, "", "好的"});
  EXPECT_EQ(samples.posts[0]->posterReplies.size(), 4u);
  EXPECT_EQ(samples.posts[1]->posterReplies.size(), 3u);
}

}  // namespace
