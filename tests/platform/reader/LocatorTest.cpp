#include <gtest/gtest.h>

#include "controllers/PopupPresenter.h"
#include "controllers/ProgressHUD.h"
#include "reader/Locator.h"
#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"
#include "views/Button.h"
#include "views/TextField.h"

namespace platform::reader {
namespace {

TEST(LocatorTest, ParsesTagsAndTestIdsAfterAHash) {
  struct Case {
    std::string written;
    Locator::By by;
    std::string text;
    int tag;
  };
  const Case cases[] = {
      {"#12", Locator::By::tag, "", 12},
      {"#-3", Locator::By::tag, "", -3},
      {"#0", Locator::By::tag, "", 0},
      {"#login", Locator::By::testId, "login", 0},
      {"#12a", Locator::By::testId, "12a", 0},
      {"#", Locator::By::placeholder, "#", 0},
      {"请输入手机号", Locator::By::placeholder, "请输入手机号", 0},
  };
  for (const auto& c : cases) {
    auto l = Locator::parse(c.written, Locator::By::placeholder);
    EXPECT_EQ(l.by, c.by) << c.written;
    EXPECT_EQ(l.text, c.text) << c.written;
    EXPECT_EQ(l.tag, c.tag) << c.written;
  }
  EXPECT_EQ(Locator::withPlaceholder("手机").describe(), "placeholder \"手机\"");
  EXPECT_EQ(Locator::withTestId("note").describe(), "#note");
}

class FindTest : public ::testing::Test {
 protected:
  FindTest() {
    auto field = add<TextField>({0, 40, 200, 30});
    field->setPlaceholder("手机号");
    field->setTag(1);
    auto row = add<View>({0, 80, 320, 44});
    row->setTag(5);
    auto label = std::make_shared<Label>(Rect{10, 0, 100, 44});
    label->setText("确定");
    row->addSubview(label);
    auto picture = std::make_shared<Button>(ButtonType::custom, Rect{0, 200, 40, 40});
    root->addSubview(picture);
    picture->setImage(Image{"icon_add", {20, 20}});
    auto hud = add<ProgressHUD>({});
    hud->setLabelText("确定");
    hud->show(false);
  }
  template <class T>
  std::shared_ptr<T> add(Rect frame) {
    auto v = std::make_shared<T>(frame);
    root->addSubview(v);
    return v;
  }
  std::string foundText(const Locator& l) {
    auto reading = readTree(*root);
    auto m = find(reading, l);
    return m ? renderElement(*m.element) : "none";
  }

  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
};

TEST_F(FindTest, FindsByTextPlaceholderImageTagAndTestId) {
  struct Case {
    Locator locator;
    std::string found;
  };
  const Case cases[] = {
      {Locator::withText("确定"), "label: 确定"},  // never the HUD reading the same
      {Locator::withText("确"), "none"},           // exact texts only
      {Locator::withText("手机号"), "field \"手机号\""},
      {Locator::withPlaceholder("手机号"), "field \"手机号\""},
      {Locator::withPlaceholder("确定"), "none"},
      {Locator::withText("icon_add"), "button: [image icon_add]"},
      {Locator::withTag(1), "field \"手机号\""},
      {Locator::withTag(5), "view"},  // a plain view: found among the tagged views
      {Locator::withTestId("none"), "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(foundText(c.locator), c.found) << c.locator.describe();
}

TEST_F(FindTest, APopupIsSearchedBeforeTheScreenItCovers) {
  PopupPresenter popup;
  auto content = std::make_shared<Button>(ButtonType::system, Rect{0, 0, 100, 40});
  content->setTitle("确定");
  popup.present(root, content, false);
  auto reading = readTree(*root);
  auto m = find(reading, Locator::withText("确定"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m.element->view, content);
  EXPECT_EQ(m.point, (Point{160, 284})) << "the middle of the centred content";
}

}  // namespace
}  // namespace platform::reader
