/*
 * Tests buttons and image views. It covers per-state titles, colours and images that fall back to
 * the normal state, the target-action list and its duplicate rule, and the conditions under which
 * a press reaches a button. It also covers subclass hooks that place the title and image, and how
 * an image view takes a URL and a placeholder. Each test starts from a fresh virtual clock and an
 * empty shared image registry, and teardown clears the registry again so registered sizes do not
 * carry into the next test. Image sizes come from that registry, which is what makes the layout
 * frames exact.
 */
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "views/Button.h"
#include "views/ImageView.h"
#include "views/ImageLoading.h"

namespace platform {
namespace {

// Frames built from thirds and font metrics are compared within 1e-9 per component rather than
// exactly.
void expectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
  EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
  EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    ImageRegistry::shared().clear();
  }
  void TearDown() override { ImageRegistry::shared().clear(); }
};

TEST_F(ControlTest, ButtonTitlesAndColoursFollowTheStateWithNormalAsFallback) {
  auto button = std::make_shared<Button>(ButtonType::custom, Rect{0, 0, 160, 40});
  button->setTitle("收件箱");
  button->setTitleColor(Color::black());
  button->setTitleColor(Color::rgb(240, 133, 25), kControlStateSelected);
  button->setTitle("已选", kControlStateSelected);

  struct Case {
    bool selected, enabled;
    std::string title;
    Color color;
  };
  const std::vector<Case> cases = {
      {false, true, "收件箱", Color::black()},
      {true, true, "已选", Color::rgb(240, 133, 25)},
      {false, false, "收件箱", Color::black()},  // disabled: nothing set for it, so normal's
      {true, false, "收件箱", Color::black()},   // selected and disabled: an unset union falls back to normal
  };
  // Selection is set before enablement each round. The title label's own text and colour must
  // match the button's current values, not only the getters.
  for (const auto& c : cases) {
    button->setSelected(c.selected);
    button->setEnabled(c.enabled);
    EXPECT_EQ(button->currentTitle(), c.title);
    EXPECT_EQ(button->currentTitleColor(), c.color);
    EXPECT_EQ(button->titleLabel()->text(), c.title);
    EXPECT_EQ(button->titleLabel()->textColor(), c.color);
    EXPECT_EQ(button->visibleText(), c.title);
  }
  // Untouched buttons: a system button's default title colour is rgb(0, 122, 255), a custom
  // button's is white.
  EXPECT_EQ(Button(ButtonType::system).currentTitleColor(), Color::rgb(0, 122, 255));
  EXPECT_EQ(Button(ButtonType::custom).currentTitleColor(), Color::white());
}

TEST_F(ControlTest, EachTargetActionPairIsAddedOnce) {
  auto button = std::make_shared<Button>();
  int owner = 0;
  int other = 0;
  std::vector<std::string> calls;
  button->addTarget(&owner, "onClick", [&](Control&) { calls.push_back("first"); });
  // The same owner and action name again replaces the handler instead of adding an entry, so only
  // "again" runs. A new action name or a new owner adds one, giving three.
  button->addTarget(&owner, "onClick", [&](Control&) { calls.push_back("again"); });
  button->addTarget(&owner, "other", [&](Control&) { calls.push_back("other"); });
  button->addTarget(&other, "onClick", [&](Control&) { calls.push_back("second owner"); });
  EXPECT_EQ(button->actionCount(), 3u);
  EXPECT_TRUE(button->sendTouchUpInside());
  EXPECT_EQ(calls, (std::vector<std::string>{"again", "other", "second owner"}));

  // An empty action name removes every action of that owner.
  button->removeTarget(&owner, "");
  calls.clear();
  button->sendTouchUpInside();
  EXPECT_EQ(calls, (std::vector<std::string>{"second owner"}));
}

TEST_F(ControlTest, APersonCannotPressADisabledHiddenOrInertButton) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  auto holder = std::make_shared<View>(Rect{0, 0, 320, 100});
  root->addSubview(holder);
  auto button = std::make_shared<Button>(ButtonType::custom, Rect{10, 10, 100, 40});
  holder->addSubview(button);
  int presses = 0;
  // A null target still registers the action.
  button->addTarget(nullptr, "press", [&](Control&) { ++presses; });

  const std::vector<std::pair<std::string, std::function<void(bool)>>> blockers = {
      {"disabled", [&](bool on) { button->setEnabled(!on); }},
      {"hidden", [&](bool on) { button->setHidden(on); }},
      {"hidden ancestor", [&](bool on) { holder->setHidden(on); }},
      {"transparent", [&](bool on) { button->setAlpha(on ? 0 : 1); }},
      {"not interactive", [&](bool on) { button->setUserInteractionEnabled(!on); }},
  };
  // Each blocker is switched on, both a direct send and a real tap at (20, 20), which lies inside
  // the button, must fail, and then the blocker is switched off before the next one, so presses
  // stay 0 throughout.
  for (const auto& [name, block] : blockers) {
    block(true);
    EXPECT_FALSE(button->sendTouchUpInside()) << name;
    root->deliverTap({20, 20});
    block(false);
    EXPECT_EQ(presses, 0) << name;
  }
  // With every blocker off, both routes reach the button once each, making 2.
  EXPECT_TRUE(button->sendTouchUpInside());
  root->deliverTap({20, 20});
  EXPECT_EQ(presses, 2);
}

// Image above a title strip, as the hub's grid button lays itself out.
class ImageOverTitleButton : public Button {
 public:
  using Button::Button;
  // The title takes a 15-point strip along the bottom of the content rect.
  Rect titleRectForContentRect(const Rect& c) const override { return {0, c.height() - 15, c.width(), 15}; }
  // A rect wider than its height plus 20 gets a square image inset 32.5; otherwise 22.5. The
  // test's 106.67 by 97.67 rect is not wide, so the image is 106.67 − 45 = 61.67 square at (22.5,
  // 15) and the title sits at y 97.67 − 15 = 82.67.
  Rect imageRectForContentRect(const Rect& c) const override {
    if (c.width() > c.height() + 20) return {32.5, 10, c.width() - 65, c.width() - 65};
    return {22.5, 15, c.width() - 45, c.width() - 45};
  }
};

TEST_F(ControlTest, SubclassRectsPlaceTheTitleLabelAndImageView) {
  ImageRegistry::shared().registerImage("jisong", {60, 60});
  auto button = std::make_shared<ImageOverTitleButton>(ButtonType::custom, Rect{0, 0, 320.0 / 3, 97.67});
  button->setTitle("学生考勤");
  button->setImage(Image::named("jisong"));
  EXPECT_NEAR(button->imageView()->frame().width(), 320.0 / 3 - 45, 1e-9);
  EXPECT_EQ(button->imageView()->frame().origin, (Point{22.5, 15}));
  EXPECT_NEAR(button->titleLabel()->frame().y(), 82.67, 1e-9);
  EXPECT_EQ(button->imageView()->image()->name, "jisong");
}

TEST_F(ControlTest, DefaultLayoutCentresImageAndTitleAndShiftsByHalfTheInsets) {
  ImageRegistry::shared().registerImage("dui", {15, 15});
  Button role(ButtonType::custom, Rect{0, 0, 60, 25});
  role.titleLabel()->setFont(Font::system(13));
  role.setTitle("老师");
  role.setImage(Image::named("dui"));
  // image 15 + title 26 = 41 wide, centred in 60: starts at 9.5
  expectNear(role.imageView()->frame(), {9.5, 5, 15, 15});
  // The 13-point title measures 26 by 15.6. It starts where the image ends, 9.5 + 15 = 24.5, and
  // is centred vertically at (25 − 15.6) / 2 = 4.7; the image likewise sits at (25 − 15) / 2 = 5.
  expectNear(role.titleLabel()->frame(), {24.5, 4.7, 26, 15.6});
  // An inset of 10 on one side shifts the image by half of it, 5 points, from 9.5 to 4.5.
  role.setImageEdgeInsets({0, 0, 0, 10});
  expectNear(role.imageView()->frame(), {4.5, 5, 15, 15});
  role.setImage(Image::named("dui2"), kControlStateSelected);  // unregistered: size 0, name kept
  role.setSelected(true);
  EXPECT_EQ(role.currentImage(), (Image{"dui2", {0, 0}}));
}

TEST_F(ControlTest, ImageViewRecordsItsUrlAndShowsThePlaceholder) {
  ImageRegistry::shared().registerImage("touxiang2", {40, 40});
  auto face = std::make_shared<ImageView>(Rect{0, 0, 40, 40});
  // The URL is kept and the placeholder shows at once with no loader installed.
  face->setImageURL("http://host/face/1.jpg", Image::named("touxiang2"));
  EXPECT_EQ(face->imageURL(), "http://host/face/1.jpg");
  EXPECT_EQ(face->image()->name, "touxiang2");

  struct Recorder : ImageLoading {
    void loadImage(const std::weak_ptr<ImageView>& view, const std::string& url) override {
      asked.push_back(url);
      // The recorder applies its picture only if the view still exists and still wants that URL,
      // so a reply for an older address is dropped.
      if (auto v = view.lock(); v && v->imageURL() == url) v->setImage(Image{"loaded", {80, 80}});
    }
    std::vector<std::string> asked;
  };
  auto loader = std::make_shared<Recorder>();
  ImageLoading::install(loader);
  face->setImageURL("http://host/face/2.jpg", std::nullopt);
  // The loader is asked during setImageURL; it is uninstalled right after and the loaded image is
  // already there, so this recorder answers at once.
  ImageLoading::install(nullptr);
  EXPECT_EQ(loader->asked, (std::vector<std::string>{"http://host/face/2.jpg"}));
  EXPECT_EQ(face->image()->name, "loaded");
  EXPECT_FALSE(Image::named("").has_value());
}

TEST_F(ControlTest, ImageViewAnimationRunsOutAfterItsRepeatsOnTheClock) {
  ImageView view;
  view.startAnimating();
  EXPECT_FALSE(view.isAnimating());  // nothing to animate
  view.setAnimationImages({Image{"z1", {}}, Image{"z2", {}}});
  view.setAnimationDuration(1.0);
  // A repeat count of -1 never runs out: still animating after an hour.
  view.setAnimationRepeatCount(-1);
  view.startAnimating();
  RunLoop::main().advance(3'600'000);
  EXPECT_TRUE(view.isAnimating());
  // Restarting with two repeats of a 1 s cycle ends on exactly the 2000th millisecond and leaves
  // no timer pending.
  view.setAnimationRepeatCount(2);
  view.startAnimating();
  RunLoop::main().advance(1999);
  EXPECT_TRUE(view.isAnimating());
  RunLoop::main().advance(1);
  EXPECT_FALSE(view.isAnimating());
  EXPECT_EQ(RunLoop::main().pendingOneShotTimers(), 0u);
}

}  // namespace
}  // namespace platform
