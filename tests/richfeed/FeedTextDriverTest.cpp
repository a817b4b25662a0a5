// The feed's text views as a person meets them through the driver (and the console,
// which reads the screen the same way): a folded post and a reply line on a screen of
// their own, read with their links marked and their pictures named, tapped and held
// by a link's text.

#include <gtest/gtest.h>

#include "richfeed/EmoticonPictures.h"
#include "richfeed/WFTextView.h"
#include "richfeed/YMTextData.h"
#include "controllers/ViewController.h"
#include "controllers/Window.h"
#include "testing/Driver.h"

namespace {

using platform::Rect;

class Reports : public WFCoretextDelegate {
 public:
  void clickWFCoretext(const std::string& text, int replyIndex) override {
    lines.push_back("tap " + text + " " + std::to_string(replyIndex));
  }
  void longClickWFCoretext(const std::string& text, int replyIndex) override {
    lines.push_back("long " + text + " " + std::to_string(replyIndex));
  }
  std::vector<std::string> lines;
};

// One post laid out as a feed row does: the record measures it, the views show it.
class PostScreen : public platform::ViewController {
 public:
  explicit PostScreen(std::shared_ptr<Reports> reports) : reports_(std::move(reports)) {}

 protected:
  void viewDidLoad() override {
    registerEmoticonPictures();
    const float width = static_cast<float>(view()->frame().width());
    auto post = std::make_shared<WFMessageBody>();
    post->posterContent =
        "[em:02:]明天上午九点在操场集合，请家长为孩子准备好水壶和帽子，有问题请拨打13800000000联系王老师，"
        "活动照片会上传到www.pondlet.cn/photos供大家下载，谢谢配合！天气预报说可能有小雨，请带好雨具[em:03:]";
    post->posterReplies = {{"李明妈妈", "王老师", "收到，谢谢"}};
    YMTextData row;
    row.setMessageBody(post);
    row.shuoshuoHeight = row.calculateShuoshuoHeightWithWidth(width, false);
    row.replyHeight = row.calculateReplyHeightWithWidth(width);

    auto text = std::make_shared<WFTextView>(Rect{65, 10, width - 80, 0});
    text->delegate = reports_;
    text->attributedData = row.attributedDataShuoshuo;
    text->isFold = row.foldOrNot;
    text->isDraw = true;
    text->setOldString(row.showShuoShuo, row.completionShuoshuo);
    view()->addSubview(text);
    text->setFrame({65, 10, width - 80, row.shuoshuoHeight});

    auto reply = std::make_shared<WFTextView>(Rect{65, 130, width - 80, 0});
    reply->delegate = reports_;
    reply->textColor = platform::Color::rgb(240, 133, 25);
    reply->replyIndex = 0;
    reply->isFold = false;
    reply->attributedData = row.attributedDataReply[0];
    reply->setOldString(YMTextData::replyLineOf(post->posterReplies[0]), row.completionReplySource[0]);
    view()->addSubview(reply);
    reply->setFrame({65, 130, width - 80, reply->getTextHeight()});
  }

 private:
  std::shared_ptr<Reports> reports_;
};

class PostApp : public platform::ApplicationDelegate {
 public:
  bool didFinishLaunching() override {
    window_ = std::make_shared<platform::Window>();
    window_->setRootViewController(std::make_shared<PostScreen>(reports));
    window_->makeKeyAndVisible();
    return true;
  }
  std::shared_ptr<Reports> reports = std::make_shared<Reports>();

 private:
  std::shared_ptr<platform::Window> window_;
};

class FeedTextDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.launch([] { return std::make_shared<PostApp>(); });
  }
  std::vector<std::string>& reports() { return driver.delegate<PostApp>()->reports->lines; }

  platform::testing::Driver driver{{{320, 568}, false}};
};

TEST_F(FeedTextDriverTest, APersonReadsTheFoldedPostWithItsPicturesAndLinks) {
  // The fold after four lines cuts the web address: a person reads its first part.
  EXPECT_EQ(driver.screenText(),
            "label: [image 02.png]明天上午九点在操场集合，请家长为孩子准备好水壶和帽子，有问题请拨打[link "
            "13800000000]联系王老师，活动照片会上传到[link www.pondlet.cn/p]\n"
            "label: [link 李明妈妈]回复[link 王老师]:收到，谢谢\n");
}

TEST_F(FeedTextDriverTest, ALinkIsTappedOrHeldByItsTextAndPlainTextReportsItsLine) {
  driver.tap("13800000000");
  driver.longPress("www.pondlet.cn/p");  // the part above the fold reports the whole address
  driver.tap("王老师");
  driver.tap("李明妈妈");
  driver.tapAt({65 + 73, 130 + 9});  // the right half of "回", plain text of the reply line
  driver.advance(300);
  EXPECT_EQ(reports(), (std::vector<std::string>{"tap 13800000000 -1", "tap www.pondlet.cn/photos -1",
                                                 "tap 王老师 0", "tap 李明妈妈 0", "tap  0"}));
}

}  // namespace
