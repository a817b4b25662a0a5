/*
 * Builds the feed screens' sample content from fixed strings, six reply bodies and six posts
 * assembled by a local helper. Each call makes new WFMessageBody objects, so one screen's changes
 * never reach another's copy. The variant then edits posts by index, so the post order below is
 * relied on.
 */
#include "richfeed/FeedSamples.h"

#include <string>

namespace {

const std::string kPortrait = "mao.jpg";
const std::string kTime = "2015-10-19, 15:00";
const std::string kIntro = "这个人很懒，什么都没有留下";
const std::string kPic1 = "ppp111.png";
const std::string kPic2 = "ppp222.png";
const std::string kPic3 = "ppp333.png";

// The texts carry emoticon codes such as [em:02:], which FeedText cooks into pictures.
const std::string kText1 =
    "孩子三岁半，刚上小班两个月，每天早上送园都哭得撕心裂肺，抱着我的腿不肯松手。老师说我走了以后十分钟左右就不哭了，"
    "可是回家以后还是天天说不想去幼儿园[em:02:]。我们试过提前讲绘本、周末带他去幼儿园门口玩，效果都不明显，"
    "请问专家还有什么好办法吗！！！！！！！！！！！！";
const std::string kText2 =
    "班里推荐的亲子阅读书单在哪里可以看到？老师给的地址是www.lotuspondkids.cn/books，我打开以后只看到目录[em:03:]，"
    "换成http://www.lotuspondkids.cn/books/list也打不开，有没有家长知道是怎么回事？";
const std::string kText3 =
    "宝宝四岁，最近早上总说肚子疼，去医院检查也没发现问题，会不会是不想上幼儿园找的借口？想请教有经验的老师，"
    "我的电话是13812345678，白天都能接[em:03:]";
const std::string kText4 =
    "分享一个我们在家做的手工小游戏[em:03:]，用两个纸杯和一根毛线就能做成传声筒，孩子玩了一下午都不腻。"
    "详细做法放在www.lotuspondkids.cn/diy了，欢迎大家一起试试。";

}  // namespace

FeedSamples makeFeedSamples(FeedSampleVariant variant) {
  // Replies a and d are written under the current user's name, so they show as the user's own.
  const std::string me = kFeedCurrentUser;
  const WFReplyBody a{me, "乐乐妈妈", "我家也是这样，坚持送了一个星期就好多了。"};
  const WFReplyBody b{"林老师", "", "建议每天固定时间入睡，睡前半小时不要看电视和手机。"};
  const WFReplyBody c{"果果爸爸", "周医生", "周医生您好，方便的话请打13912345678和我详细聊聊!!!!!!"};
  const WFReplyBody d{me, "糖糖奶奶",
                      "谢谢您的分享[em:02:][em:02:]，我们明天就试试[em:02:]。孩子最近胃口不太好[em:02:]，"
                      "早饭只喝半碗粥[em:02:]，午饭在幼儿园吃得还可以[em:02:]。老师说他午睡总是醒得很早[em:02:]，"
                      "回家以后又特别兴奋[em:02:]，晚上十点多才肯睡觉[em:02:]，我们真有点发愁[em:02:]。"};
  const WFReplyBody e{"乐乐妈妈", "", "学到了[em:02:]，收藏起来慢慢看[em:02:]"};
  const WFReplyBody f{"Lily", "", "Thanks for sharing, this is really helpful for new parents."};

  // The helper moves its by-value arguments into a fresh body; portrait, introduction and time are
  // the same for every post.
  auto post = [](std::string name, std::string text, std::vector<std::string> pictures,
                 std::vector<WFReplyBody> replies, std::vector<std::string> likes, bool liked) {
    auto body = std::make_shared<WFMessageBody>();
    body->posterImgstr = kPortrait;
    body->posterName = std::move(name);
    body->posterIntro = kIntro;
    body->posterContent = std::move(text);
    body->posterPostImage = std::move(pictures);
    body->posterReplies = std::move(replies);
    body->posterFavour = std::move(likes);
    body->isFavour = liked;
    body->MessageTime = kTime;
    return body;
  };

  FeedSamples samples;
  samples.replies = {a, b, c, d, e, f};
  // isFavour is true exactly for the posts whose likes list holds the current user, the pairing
  // addLike relies on when it removes or appends that name.
  samples.posts = {
      post("豆豆妈妈", kText1, {kPic1}, {a, b, c}, {"天天爸爸", me, "朵朵妈妈", "阳阳爸爸"}, true),
      post("天天爸爸", kText1, {kPic1, kPic2, kPic3}, {a, b, c}, {"豆豆妈妈", "小米妈妈", "林老师"}, false),
      post("小米妈妈", kText2, {kPic1, kPic2, kPic3, kPic2, kPic1, kPic3, kPic1, kPic2, kPic3}, {a, b, c, e, d, c},
           {"乐乐妈妈", me, "果果爸爸", "周医生", "糖糖奶奶"}, true),
      post("朵朵妈妈", kText3, {kPic1, kPic2, kPic3, kPic1, kPic3}, {a}, {}, false),
      post("阳阳爸爸", kText4, {kPic1, kPic2, kPic3, kPic3}, {b, c, d},
           {"豆豆妈妈", "天天爸爸", "小米妈妈", "朵朵妈妈", "乐乐妈妈", "果果爸爸", "糖糖奶奶", "林老师"}, false),
      post("乐乐妈妈", kText4, {kPic1, kPic2, kPic3, kPic3, kPic2}, {b, c, d, c, e},
           {"林老师", "周医生", "豆豆妈妈", "阳阳爸爸", "朵朵妈妈"}, false),
  };

  // The questions variant keeps the posts as built; the others edit them in place through the
  // shared pointers before the samples are returned.
  switch (variant) {
    case FeedSampleVariant::questions:
      break;
    case FeedSampleVariant::classroom: {
      WFMessageBody& first = *samples.posts[0];
      first.posterPostImage = {kPic1, kPic2, kPic3, kPic1, kPic2, kPic3, kPic1, kPic2, kPic3};
      // Appending reply a again gives four replies, more than the two a collapsed list shows.
      first.posterReplies.push_back(a);
      first.posterFavour.clear();
      first.isFavour = false;
      first.posterIntro.clear();
      break;
    }
    case FeedSampleVariant::favourites:
      samples.posts[2]->posterPostImage = {kPic1, kPic2, kPic3, kPic2, kPic1, kPic3};
      break;
  }
  return samples;
}
