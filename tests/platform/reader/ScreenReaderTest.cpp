/*
 * Checks how readTree turns a view tree into a ScreenReading, and the text renderScreen prints
 * from it. The tests cover what counts as on screen, the order in which lines are read, and how
 * buttons, fields, text views, sliders, pictures, lists, web pages, pagers, popups, the HUD,
 * sheets, alerts and maps each read. Most tests put views under a 320×568 root and compare text()
 * with the expected lines. The fixture resets the main run loop to a virtual clock and resets the
 * shared application both before and after each test, so neither starts out with state left by
 * another test.
 */
#include <gtest/gtest.h>

#include "controllers/ActionSheet.h"
#include "controllers/AlertView.h"
#include "controllers/Application.h"
#include "controllers/PopupPresenter.h"
#include "controllers/ProgressHUD.h"
#include "controllers/Window.h"
#include "core/RunLoop.h"
#include "kits/MapView.h"
#include "reader/Locator.h"
#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"
#include "testing/FakeServer.h"
#include "views/Button.h"
#include "views/CollectionView.h"
#include "views/ImageCarousel.h"
#include "views/ImageView.h"
#include "views/PicturePager.h"
#include "views/Slider.h"
#include "views/TableView.h"
#include "views/TextField.h"
#include "views/TextView.h"
#include "views/WebView.h"

namespace platform::reader {
namespace {

// Makes a view of type T with the given frame, adds it to the parent and returns it for further
// setup.
template <class T>
std::shared_ptr<T> add(const std::shared_ptr<View>& parent, Rect frame) {
  auto v = std::make_shared<T>(frame);
  parent->addSubview(v);
  return v;
}

std::shared_ptr<Button> addButton(const std::shared_ptr<View>& parent, Rect frame, const std::string& title) {
  auto button = std::make_shared<Button>(ButtonType::custom, frame);
  // An empty title leaves the button untitled, which is what the tests use for picture-only and
  // blank buttons.
  if (!title.empty()) button->setTitle(title);
  parent->addSubview(button);
  return button;
}

std::shared_ptr<Label> addLabel(const std::shared_ptr<View>& parent, Rect frame, const std::string& text) {
  auto label = add<Label>(parent, frame);
  label->setText(text);
  return label;
}

class ScreenReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    Application::shared().reset();
  }
  void TearDown() override {
    Application::shared().reset();
    RunLoop::main().reset(std::make_shared<VirtualClock>());
  }
  // Reads and renders the root alone. Windows, sheets and alerts are reached only through
  // readScreen.
  std::string text() { return renderScreen(readTree(*root)); }

  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
};

// 右 spans y 10–40, so the middle of its line is 25. 左 starts at 14, above that middle, so it
// shares the line and comes first by x (10 before 200). 次行 starts at 26, below 25, so it opens the
// next line, and 下 at 40 follows it.
TEST_F(ScreenReaderTest, ReadsLinesTopToBottomAndEachLineLeftToRight) {
  // Added in an order unlike the reading order; 左 is shorter than 右 but on its line.
  addButton(root, {10, 40, 100, 30}, "下");
  addLabel(root, {200, 10, 50, 30}, "右");
  addLabel(root, {10, 14, 50, 14}, "左");
  addLabel(root, {10, 26, 50, 14}, "次行");  // starts below the middle of 右's line
  EXPECT_EQ(text(), "label: 左\nlabel: 右\nlabel: 次行\nbutton: 下\n");
}

// Each of the others is left out for a different reason: it is hidden, has alpha 0, lies at x 400
// past the 320-wide root, or lies at x 60 inside a 50-wide view that clips.
TEST_F(ScreenReaderTest, ReadsOnlyWhatIsOnScreen) {
  addLabel(root, {0, 0, 100, 20}, "看得见");
  addLabel(root, {0, 20, 100, 20}, "隐藏")->setHidden(true);
  addLabel(root, {0, 40, 100, 20}, "透明")->setAlpha(0);
  addLabel(root, {400, 0, 100, 20}, "屏幕外");
  auto clip = add<View>(root, {0, 100, 50, 20});
  clip->setClipsToBounds(true);
  addLabel(clip, {60, 0, 40, 20}, "被裁掉");
  EXPECT_EQ(readTree(*root).texts(), (std::vector<std::string>{"看得见"}));
}

TEST_F(ScreenReaderTest, ControlsShowTheirStateAndPicturesAndEmptyButtonsAreLeftOut) {
  auto selected = addButton(root, {0, 0, 100, 30}, "男");
  selected->setSelected(true);
  auto off = addButton(root, {0, 30, 100, 30}, "发送");
  off->setEnabled(false);
  addButton(root, {0, 60, 30, 30}, "")->setImage(Image{"icon_add", {20, 20}});
  addButton(root, {0, 90, 100, 30}, "")->setTag(7);  // a clear hot area
  auto field = add<TextField>(root, {0, 120, 200, 30});
  field->setPlaceholder("请输入密码");
  field->setSecureTextEntry(true);
  field->setText("ab");
  add<TextField>(root, {0, 150, 200, 30})->setText("无提示");
  auto note = add<TextView>(root, {0, 180, 200, 60});
  addLabel(note, {5, 5, 100, 20}, "写点什么");
  auto multi = add<Label>(root, {0, 250, 200, 40});
  multi->setText("第一行\n第二行");

  // A secure field shows one bullet for each character, so "ab" gives two. A label placed inside a
  // text view reads as the text view's prompt. A newline in a label prints as an escaped "\n" so
  // it stays on one line.
  EXPECT_EQ(text(),
            "button: 男 [selected]\n"
            "button: 发送 [disabled]\n"
            "button: [image icon_add]\n"
            "field \"请输入密码\": \u2022\u2022\n"
            "field: 无提示\n"
            "text view \"写点什么\"\n"
            "label: 第一行\\n第二行\n");
  auto reading = readTree(*root);
  // The blank button tagged 7 prints nothing, but it is still listed among the tagged views, so a
  // tag locator can reach it.
  ASSERT_EQ(reading.taggedViews.size(), 1u);
  EXPECT_EQ(reading.taggedViews[0].view->tag(), 7);
  EXPECT_TRUE(reading.shows("写点")) << "an empty text view shows its placeholder";
}

class Rows : public TableViewDataSource {
 public:
  // Every section has the header "学生" and the footer "共N人". Only row 0 carries a "呼叫" button.
  explicit Rows(int count) : count_(count) {}
  int numberOfRowsInSection(TableView&, int) override { return count_; }
  std::optional<std::string> titleForHeaderInSection(TableView&, int) override { return "学生"; }
  std::optional<std::string> titleForFooterInSection(TableView&, int) override {
    return "共" + std::to_string(count_) + "人";
  }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) override {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::subtitle);
    cell->textLabel()->setText("学生" + std::to_string(path.row));
    cell->detailTextLabel()->setText("在校");
    if (path.row == 0) {
      auto call = std::make_shared<Button>(ButtonType::system, Rect{250, 5, 60, 34});
      call->setTitle("呼叫");
      cell->contentView()->addSubview(call);
    }
    return cell;
  }

 private:
  int count_;
};

TEST_F(ScreenReaderTest, AControlWithNothingToReadGoesByItsTestIdAndATextOnAButtonIsItsBadge) {
  auto notices = addButton(root, {0, 0, 100, 40}, "通知");
  addLabel(notices, {70, 5, 15, 15}, "2");
  auto more = addButton(root, {0, 50, 40, 40}, "");
  more->setImage(Image{"more", {20, 20}});
  more->setTestId("moreBtn");
  addButton(root, {0, 100, 40, 40}, "")->setTestId("playBtn");
  auto nickname = add<TextField>(root, {0, 150, 200, 30});
  nickname->setText("晓雯老师");
  nickname->setTestId("nickname");
  add<TextField>(root, {0, 190, 200, 30})->setTestId("code");
  auto named = add<TextField>(root, {0, 230, 200, 30});
  named->setPlaceholder("请输入验证码");
  named->setTestId("code2");
  add<TextView>(root, {0, 270, 200, 60})->setTestId("note");

  // A label on a button reads as the button's badge. A control with nothing to read goes by its
  // test id. A field that holds text shows both its id and the text. A placeholder is used in
  // place of the id.
  EXPECT_EQ(text(),
            "button: 通知 [badge 2]\n"
            "button: [image more]\n"
            "button #playBtn\n"
            "field #nickname: 晓雯老师\n"
            "field #code\n"
            "field \"请输入验证码\"\n"
            "text view #note\n");
}

// The picture is sized to its frame. An empty name sets no image, so that view shows nothing.
std::shared_ptr<ImageView> addPicture(const std::shared_ptr<View>& parent, Rect frame, const std::string& name) {
  auto picture = add<ImageView>(parent, frame);
  if (!name.empty()) picture->setImage(Image{name, frame.size});
  return picture;
}

TEST_F(ScreenReaderTest, EveryPictureOnScreenReadsInItsPlace) {
  // A choice: a label across the row, a button over it holding the tick.
  addLabel(root, {0, 0, 320, 50}, "        全部学生、老师");
  auto toggle = addButton(root, {0, 0, 320, 50}, "");
  addPicture(toggle, {10, 17, 16, 16}, "dui2");
  // A row: a name, a web picture (read by its file name) and a tick on the right.
  auto row = std::make_shared<TableViewCell>();
  row->setFrame({0, 60, 320, 80});
  root->addSubview(row);
  addLabel(row->contentView(), {15, 0, 100, 20}, "王芳");
  addPicture(row->contentView(), {15, 25, 50, 50}, "http://127.0.0.1:8080/upload/a.jpg");
  addPicture(row->contentView(), {285, 30, 20, 20}, "dui");
  addPicture(row->contentView(), {100, 25, 50, 50}, "");  // shows nothing
  // A picture alone, and a button that shows only the picture lying on it.
  addPicture(root, {100, 200, 60, 60}, "logo");
  auto face = addButton(root, {10, 300, 60, 60}, "");
  face->setTestId("headImage");
  addPicture(face, {0, 0, 60, 60}, "upload/face.jpg");
  // A titled button with a picture under its title.
  auto banner = addButton(root, {100, 400, 200, 40}, "报名");
  addPicture(banner, {0, 0, 200, 40}, "bg");

  // The tick reads on the label's line. A web picture reads by its file name. A picture with no
  // image is left out. A button that shows only the picture lying on it reads as that picture. A
  // titled button adds its picture after the title.
  EXPECT_EQ(text(),
            "label:         全部学生、老师 [image dui2]\n"
            "row: 王芳 [image a.jpg] [image dui]\n"
            "image: logo\n"
            "button: [image face.jpg]\n"
            "button: 报名 [image bg]\n");
  // texts() holds only real texts; the picture names are left out.
  EXPECT_EQ(readTree(*root).texts(), (std::vector<std::string>{"        全部学生、老师", "王芳", "报名"}))
      << "a picture's name is no text of the screen";
}

TEST_F(ScreenReaderTest, AWebPictureReadsByItsFileNameOnAButtonToo) {
  // A saved avatar: the picture stored at an address becomes the button's background.
  auto avatar = addButton(root, {10, 10, 60, 60}, "");
  avatar->setBackgroundImage(Image{"http://127.0.0.1:8080/upload/face/7ac96e70.jpg", {60, 60}});
  auto shown = addButton(root, {10, 80, 60, 60}, "");
  shown->setImage(Image{"http://127.0.0.1:8080/upload/b.jpg", {60, 60}});
  auto local = addButton(root, {10, 150, 60, 60}, "");
  local->setImage(Image{"touxiang2", {60, 60}});

  // A background image reads the same way as a shown image, and an address is cut down to its file
  // name.
  EXPECT_EQ(text(),
            "button: [image 7ac96e70.jpg]\n"
            "button: [image b.jpg]\n"
            "button: [image touxiang2]\n");
  EXPECT_TRUE(find(readTree(*root), Locator::withText("7ac96e70.jpg"))) << "named by its file name";
}

TEST_F(ScreenReaderTest, ASliderReadsItsValueAndRange) {
  auto clock = add<Slider>(root, {0, 0, 200, 30});
  clock->setMaximumValue(95.04);
  clock->setValue(12.26);
  clock->setTestId("mySlider");
  auto volume = add<Slider>(root, {0, 40, 200, 30});
  volume->setMinimumValue(-10);
  volume->setMaximumValue(0);
  volume->setEnabled(false);
  add<Slider>(root, {0, 80, 200, 30});

  // The value is printed with one decimal and the range with none: 12.26 gives "12.3", and 0 to
  // 95.04 gives "0–95". An untouched slider reads the defaults 0 of 0–1.
  EXPECT_EQ(text(),
            "slider #mySlider: 12.3 of 0–95\n"
            "slider: 0 of -10–0 [disabled]\n"
            "slider: 0 of 0–1\n");
  EXPECT_TRUE(readTree(*root).shows("12.3 of 0–95"));
}

// Only text the app set in light grey reads as a prompt. Typed text reads as content even when it
// is pale, and text in another colour reads as content too.
TEST_F(ScreenReaderTest, AGreyTextTheAppPutInATextViewReadsAsItsPrompt) {
  auto composer = add<TextView>(root, {0, 0, 200, 60});
  composer->setText("请输入文字");
  composer->setTextColor(Color::lightGray());
  add<TextView>(root, {0, 70, 200, 60})->setText("原来的内容");  // black: content
  auto pale = add<TextView>(root, {0, 140, 200, 60});
  pale->setTextColor(Color::rgb(200, 200, 200));
  ASSERT_TRUE(pale->typeText("我写的"));  // a person's typing is never a prompt
  auto tinted = add<TextView>(root, {0, 210, 200, 60});
  tinted->setText("蓝色的字");
  tinted->setTextColor(Color::rgb(120, 160, 220));

  EXPECT_EQ(text(),
            "text view \"请输入文字\"\n"
            "text view: 原来的内容\n"
            "text view: 我写的\n"
            "text view: 蓝色的字\n");
}

TEST_F(ScreenReaderTest, AWebPageReadsItsTitleAndTextAndABannerItsPictures) {
  FakeServer server;
  // The fake server answers the page request. Until the load finishes, the web view reads as
  // "[loading]".
  server.reply("/about.html", ScriptedReply::text("<title>关于我们</title><body><p>塘鹭</p><p>青禾幼儿园</p></body>",
                                                  "text/html; charset=utf-8"));
  auto web = add<WebView>(root, {0, 200, 320, 300});
  web->loadRequest(server.baseURL() + "about.html");
  EXPECT_EQ(renderScreen(readTree(*root)), "web page [loading]\n");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !web->isLoading(); }, 5000));

  auto banner = add<ImageCarousel>(root, {0, 0, 320, 142});
  banner->setPlaceholderImage(Image{"banner", {320, 142}});
  // Before any addresses are set, the carousel reads its placeholder picture. Once they are set,
  // it reads their file names and the page it is on. It reads above the web page because it lies
  // at y 0.
  auto placeholderOnly = text();
  banner->setImageURLs({"http://h/upload/a.jpg", "http://h/b.png"});

  EXPECT_EQ(placeholderOnly,
            "pictures: [image banner]\n"
            "web page: 关于我们\n"
            "  label: 塘鹭\n"
            "  label: 青禾幼儿园\n");
  EXPECT_EQ(text(),
            "pictures: a.jpg | b.png [page 1 of 2]\n"
            "web page: 关于我们\n"
            "  label: 塘鹭\n"
            "  label: 青禾幼儿园\n");
  EXPECT_TRUE(readTree(*root).shows("青禾")) << "expect and waitfor read a page's text";
}

TEST_F(ScreenReaderTest, APicturePagerReadsItsPicturesAndThePageOnShow) {
  auto pager = add<PicturePager>(root, {0, 0, 320, 568});
  pager->setPictures({"http://h/upload/a.jpg"}, Image{"touxiang2", {50, 50}});
  // A single picture gets no page marker.
  EXPECT_EQ(text(), "pictures: a.jpg\n") << "one page has no page to tell";
  pager->setPictures({"http://h/upload/a.jpg", "http://h/b.jpg", "http://h/c.jpg"}, std::nullopt);
  // showPage(2) reads as "page 3 of 3", so the index passed in counts from 0.
  pager->showPage(2);
  EXPECT_EQ(text(), "pictures: a.jpg | b.jpg | c.jpg [page 3 of 3]\n");
}

TEST_F(ScreenReaderTest, RowsCarryTheirLabelsAndHoldTheirControlsAndScrollingChangesWhatShows) {
  auto rows = std::make_shared<Rows>(20);
  auto table = add<TableView>(root, {0, 0, 320, 200});
  table->setDataSource(rows);
  table->reloadData();
  table->selectRow(IndexPath{0, 1});

  // The list is 200 tall. Row 4 starts at 22 + 4 × 44 = 198, so only 2 points of it are in sight.
  // The rows below it are summed up as "more below".
  EXPECT_EQ(text(),
            "section: 学生\n"
            "row: 学生0 | 在校\n"
            "  button: 呼叫\n"
            "row: 学生1 | 在校 [selected]\n"
            "row: 学生2 | 在校\n"
            "row: 学生3 | 在校\n"
            "row: 学生4 | 在校\n"  // the last one only just
            "more below\n");

  // The offset 22 + 44 × 18 = 814 brings row 18's top to the list's top. Rows 18 and 19 and the
  // footer then show, with rows above and none below.
  table->setContentOffset({0, 22 + 44 * 18});
  auto reading = readTree(*root);
  EXPECT_EQ(reading.rows(), (std::vector<std::string>{"学生18 | 在校", "学生19 | 在校"}));
  EXPECT_TRUE(reading.shows("共20人")) << "the footer";
  ASSERT_TRUE(reading.list);
  EXPECT_TRUE(reading.list->moreAbove);
  EXPECT_FALSE(reading.list->moreBelow);
  // The last 11 characters are "more above" followed by its newline.
  EXPECT_EQ(renderScreen(reading).substr(renderScreen(reading).size() - 11), "more above\n");
}

TEST_F(ScreenReaderTest, PopupsAndTheHudComeAfterWhatTheyCover) {
  addLabel(root, {0, 300, 100, 20}, "底下");
  auto hud = add<ProgressHUD>(root, {});
  hud->setLabelText("正在加载...");
  hud->setMode(HUDMode::customView);
  EXPECT_FALSE(readTree(*root).hud()) << "a hidden HUD is not read";
  hud->show(false);
  PopupPresenter popup;
  auto content = std::make_shared<View>(Rect{0, 0, 200, 100});
  addLabel(content, {10, 10, 100, 20}, "选择");
  popup.present(root, content, false);

  // The HUD and the popup print after the label they cover, and the popup's content is indented
  // under it. The HUD reads as "[busy]".
  EXPECT_EQ(text(),
            "label: 底下\n"
            "hud: 正在加载... [busy]\n"
            "popup\n"
            "  label: 选择\n");
}

TEST_F(ScreenReaderTest, CollectionCellsReadTheirTexts) {
  struct Grid : CollectionViewDataSource {
    int numberOfItemsInSection(CollectionView&, int) override { return 2; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, IndexPath path) override {
      // Each cell is dequeued from the "c" registration and given a new label. selectItem {0, 1}
      // marks the second cell as selected.
      auto cell = view.dequeueReusableCell("c", path);
      auto label = std::make_shared<Label>(Rect{0, 0, 50, 20});
      label->setText(path.row == 0 ? "小明" : "小红");
      cell->contentView()->addSubview(label);
      return cell;
    }
  };
  CollectionViewFlowLayout layout;
  layout.itemSize = {60, 60};
  auto grid = std::make_shared<CollectionView>(Rect{0, 0, 320, 100}, layout);
  grid->registerCell("c", [] { return std::make_shared<CollectionViewCell>(); });
  auto source = std::make_shared<Grid>();
  grid->setDataSource(source);
  root->addSubview(grid);
  grid->reloadData();
  grid->selectItem({0, 1});
  EXPECT_EQ(text(), "cell: 小明\ncell: 小红 [selected]\n");
}

TEST_F(ScreenReaderTest, TheScreenReadsTheOpenSheetAndAlertLast) {
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
  addLabel(window, {0, 100, 100, 20}, "内容");
  window->makeKeyAndVisible();
  std::make_shared<ActionSheet>("选择照片", std::weak_ptr<ActionSheetDelegate>(), "取消", std::nullopt,
                                std::vector<std::string>{"拍照"})
      ->showInView(window);
  std::make_shared<AlertView>("提示", "网络异常", std::weak_ptr<AlertViewDelegate>(), "确定")->show();
  // readScreen reads the key window and then the open sheet and alert, in that order. The sheet's
  // cancel button is listed after its other buttons.
  auto reading = readScreen();
  EXPECT_EQ(renderScreen(reading),
            "label: 内容\n"
            "sheet: 选择照片\n"
            "  button: 拍照\n"
            "  button: 取消\n"
            "alert: 提示\n"
            "  message: 网络异常\n"
            "  button: 确定\n");
  EXPECT_TRUE(reading.shows("异常"));
  // An empty reading prints a line of its own instead of nothing.
  EXPECT_EQ(renderScreen(ScreenReading{}), "(nothing on screen)\n");
}

TEST_F(ScreenReaderTest, ReadsAMapsCentreAndPinsWithSixDecimalsAndItsButtonsOnTheirOwn) {
  auto map = add<MapView>(root, {0, 0, 320, 568});
  addButton(map, {270, 20, 40, 40}, "轨迹");
  // A map with no centre set reads as a bare "map". The button lying on it prints on its own line
  // after the map's block, not indented under it.
  EXPECT_EQ(text(), "map\nbutton: 轨迹\n");
  map->setCenterCoordinate({31.1753039836, 121.5315418592});
  map->addAnnotation(std::make_shared<PointAnnotation>(PointAnnotation{{31.1753039836, 121.5315418592}, ""}));
  map->addAnnotation(std::make_shared<PointAnnotation>(PointAnnotation{{-1.5, 2.25}, "校车 一号"}));
  // Coordinates print with six decimals, so 31.1753039836 gives 31.175304. A pin's title follows
  // its coordinates, and a pin with an empty title has none.
  EXPECT_EQ(text(),
            "map: centre 31.175304, 121.531542\n"
            "  pin: 31.175304, 121.531542\n"
            "  pin: -1.500000, 2.250000 校车 一号\n"
            "button: 轨迹\n");
  const auto reading = readTree(*root).map();
  ASSERT_TRUE(reading);
  ASSERT_EQ(reading->pins.size(), 2u);
  EXPECT_EQ(reading->pins[1].title, "校车 一号");
  EXPECT_TRUE(readTree(*root).shows("pin: 31.175304, 121.531542")) << "a pin is found as it reads";
}

}  // namespace
}  // namespace platform::reader
