/*
 * Checks how a Locator is written and how it finds a view. Each test builds views, takes a
 * ScreenReading of them with readTree (or makes one by hand), and then calls find, findAllInSight
 * or findField. Those return a Match that holds the element found, the element that holds it and
 * the point a tap would use. The tests cover the parsing of "#" forms and which match wins: an
 * exact trimmed text, a popup before the screen it covers, a bar title only as a last resort, the
 * nth match in sight, and a search narrowed to what an outer locator finds. They also cover links
 * inside rich text.
 */
#include <gtest/gtest.h>

#include "controllers/PopupPresenter.h"
#include "controllers/ProgressHUD.h"
#include "reader/Locator.h"
#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"
#include "views/Button.h"
#include "views/ImageView.h"
#include "views/RichTextView.h"
#include "views/TableView.h"
#include "views/TableViewCell.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform::reader {
namespace {

// Parsing uses placeholder as the fallback. A "#" followed by a whole signed integer gives a tag
// (12, -3, 0). Any other text after "#" gives a test id, so "12a" is an id. A bare "#" or text
// with no "#" keeps the fallback and the whole written text.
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
  // Builds a field with placeholder "手机号" and tag 1, and a plain view tagged 5 that holds a label
  // "确定". It adds a picture-only button and a shown HUD that also reads "确定". Each test gets a
  // fresh tree, because the fixture builds it in its constructor.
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
  // Reads the whole tree again on each call and renders the one element matched, or "none".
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
  // With the HUD and a label both reading "确定", the label is the one found. Text must match the
  // whole trimmed text, so "确" finds nothing. A picture is found by its image name. A tag finds a
  // view that shows no text.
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

TEST_F(FindTest, TextsMatchWithoutTheSpacesAroundThemAndPicturesByTheirNames) {
  // A label padded with leading spaces, and a 16×16 tick that lies inside the label's area.
  auto label = add<Label>({0, 300, 320, 50});
  label->setText("        全部学生、老师");
  auto tick = add<ImageView>({10, 317, 16, 16});
  tick->setImage(Image{"dui2", {16, 16}});
  auto reading = readTree(*root);
  // Each written form matches the same label, once the spaces around it on both sides are ignored.
  for (const char* written : {"全部学生、老师", "  全部学生、老师 ", "        全部学生、老师"}) {
    auto m = find(reading, Locator::withText(written));
    ASSERT_TRUE(m) << written;
    EXPECT_EQ(m.element->view, label) << written;
  }
  auto m = find(reading, Locator::withText("dui2"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m.element->view, label) << "the tick reads with its label";
  // The tick's centre is at x 10 + 16/2 = 18 and y 317 + 16/2 = 325, so the tap lands on the
  // picture, not on the label's middle.
  EXPECT_EQ(m.point, (Point{18, 325})) << "and a tap on it lands on the tick";
  EXPECT_EQ(foundText(Locator::withText("手机号 ")), "field \"手机号\"");
}

// Builds a bare element with no view behind it, so ordering rules can be tested on a reading made
// by hand.
Element elementReading(ElementKind kind, std::string text, Rect rect) {
  Element e;
  e.kind = kind;
  e.texts = {std::move(text)};
  e.rect = rect;
  return e;
}

TEST(LocatorOrderTest, ABarTitleIsFoundOnlyAfterTheControlsThatReadTheSame) {
  // A screen titled as the page button that shows it.
  ScreenReading reading;
  reading.elements = {elementReading(ElementKind::barTitle, "看视频", {60, 20, 200, 44}),
                      elementReading(ElementKind::button, "看视频", {0, 64, 160, 40})};
  auto m = find(reading, Locator::withText("看视频"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m.element->kind, ElementKind::button);
  reading.elements.pop_back();
  m = find(reading, Locator::withText("看视频"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m.element->kind, ElementKind::barTitle) << "still found when nothing else reads it";
}

// Three rows, each with a "删除" button. The third button's rect is emptied, so only two are in
// sight. nth counts from 1 over the matches in sight: 2 gives the button in the "李明" row, and 3
// finds nothing.
TEST(LocatorOrderTest, SeveralMatchesInSightAreCountedInSearchOrder) {
  ScreenReading reading;
  for (const char* name : {"王芳", "李明", "赵磊"}) {
    Element row = elementReading(ElementKind::row, name, {0, 0, 320, 44});
    row.children.push_back(elementReading(ElementKind::button, "删除", {250, 0, 60, 44}));
    // y is taken before the push, so the rows land at 0, 44 and 88.
    const double y = 44.0 * static_cast<double>(reading.elements.size());
    row.rect = {0, y, 320, 44};
    row.children.back().rect = {250, y, 60, 44};
    reading.elements.push_back(row);
  }
  reading.elements.back().children.back().rect = {};  // scrolled out of sight
  auto all = findAllInSight(reading, Locator::withText("删除"));
  ASSERT_EQ(all.size(), 2u) << "only those in sight";
  EXPECT_EQ(all[1].holder->texts.front(), "李明") << "each with the row that holds it";
  Locator second = Locator::withText("删除");
  second.nth = 2;
  EXPECT_EQ(find(reading, second).holder->texts.front(), "李明");
  EXPECT_EQ(second.describe(), "\"删除\" number 2");
  second.nth = 3;
  EXPECT_FALSE(find(reading, second)) << "the third is out of sight";
}

TEST_F(FindTest, APopupIsSearchedBeforeTheScreenItCovers) {
  // The popup's 100×40 button is centred in the 320×568 root. Its middle, (160, 284), is the tap
  // point, and it wins over the label and HUD that read the same.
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

// A list of names, each row with a "删除" button.
class Roster : public TableViewDataSource {
 public:
  // Each row is a subtitle cell with the name, the detail "在校" and a "删除" button in its content
  // view, so every row holds a button of the same title.
  explicit Roster(std::vector<std::string> names) : names_(std::move(names)) {}
  int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(names_.size()); }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) override {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::subtitle);
    cell->textLabel()->setText(names_[static_cast<std::size_t>(path.row)]);
    cell->detailTextLabel()->setText("在校");
    auto remove = std::make_shared<Button>(ButtonType::system, Rect{250, 5, 60, 34});
    remove->setTitle("删除");
    cell->contentView()->addSubview(remove);
    return cell;
  }

 private:
  std::vector<std::string> names_;
};

// Two lists 200 points apart, with test ids "first" and "second". Both hold a "王芳", so only the
// scoping can tell which row is meant.
TEST(LocatorWithinTest, AScopedLocatorSearchesOnlyInsideWhatItsOuterOneFinds) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::vector<std::shared_ptr<TableView>> tables;
  std::vector<std::shared_ptr<Roster>> rosters = {std::make_shared<Roster>(std::vector<std::string>{"王芳", "李明"}),
                                                  std::make_shared<Roster>(std::vector<std::string>{"赵磊", "王芳"})};
  for (std::size_t i = 0; i < rosters.size(); ++i) {
    auto table = std::make_shared<TableView>(Rect{0, 200.0 * static_cast<double>(i), 320, 200});
    table->setTestId(i == 0 ? "first" : "second");
    table->setDataSource(rosters[i]);
    table->reloadData();
    root->addSubview(table);
    tables.push_back(table);
  }
  auto reading = readTree(*root);
  // Climbs from the matched view to the first cell above it. It reports the cell's name and the
  // test id of the list holding it, or "?" when the cell's parent is no list.
  auto rowOf = [&](const Match& m) -> std::string {
    if (!m) return "none";
    for (auto v = m.element->view; v; v = v->superview()) {
      if (auto cell = std::dynamic_pointer_cast<TableViewCell>(v)) {
        auto table = std::dynamic_pointer_cast<TableView>(cell->superview());
        return cell->textLabel()->text() + "@" + (table ? table->testId() : "?");
      }
    }
    return "not in a row";
  };
  const auto second = Locator::withTestId("second");
  struct Case {
    Locator locator;
    std::string found;  // the row it lies in, and the list
  };
  // Unscoped, the first "删除" lies in the first list's "王芳" row. A scope of "second" moves it to
  // "赵磊". Nested scopes apply from the outside in. A scope that finds nothing makes the whole
  // search find nothing.
  const std::vector<Case> cases = {
      {Locator::withText("删除"), "王芳@first"},
      {Locator::withText("删除").within(second), "赵磊@second"},
      {Locator::withText("删除").within(Locator::withText("李明")), "李明@first"},
      {Locator::withText("删除").within(Locator::withText("王芳").within(second)), "王芳@second"},
      {Locator::withText("在校").within(Locator::withText("李明")), "李明@first"},  // the row's own label
      {Locator::withText("王芳").within(second), "王芳@second"},
      {Locator::withText("李明").within(second), "none"},
      {Locator::withText("删除").within(Locator::withText("无此人")), "none"},
      {Locator::withText("删除").within(Locator::withTestId("none")), "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(rowOf(find(reading, c.locator)), c.found) << c.locator.describe();

  EXPECT_EQ(Locator::withText("删除").within(Locator::withText("王芳").within(second)).describe(),
            "\"删除\" within \"王芳\" within #second");
  // rowsWithin reads only the rows of one list, each as "text | detail". rows() counts those of
  // both lists: 2 + 2 = 4.
  EXPECT_EQ(reading.rowsWithin(*tables[1]), (std::vector<std::string>{"赵磊 | 在校", "王芳 | 在校"}));
  EXPECT_EQ(reading.rows().size(), 4u);
}

// findField looks for a field by its placeholder first, then by the text it holds, and then by the
// label of the row that contains it.
TEST(FindFieldTest, AFieldGoesByItsPlaceholderThenTheTextItHoldsThenItsRowsLabel) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  auto add = [&](std::shared_ptr<View> parent, auto view) {
    parent->addSubview(view);
    return view;
  };
  auto holding = add(root, std::make_shared<TextField>(Rect{0, 0, 200, 30}));
  holding->setText("手机号");  // reads first, yet a placeholder goes before a text
  holding->setTestId("holding");
  auto phone = add(root, std::make_shared<TextField>(Rect{0, 40, 200, 30}));
  phone->setPlaceholder("手机号");
  phone->setTestId("phone");
  auto filled = add(root, std::make_shared<TextField>(Rect{0, 80, 200, 30}));
  filled->setText("晓雯老师");
  filled->setTestId("filled");
  // This row has the label "姓名" but no field, so "姓名" has to go on to the later row that holds
  // one, the field "name".
  auto bare = add(root, std::make_shared<TableViewCell>(TableViewCellStyle::standard));
  bare->setFrame({0, 120, 320, 44});
  bare->textLabel()->setText("姓名");  // a row without a field
  auto row = add(root, std::make_shared<TableViewCell>(TableViewCellStyle::standard));
  row->setFrame({0, 170, 320, 44});
  row->textLabel()->setText("昵称");
  auto inRow = add(row->contentView(), std::make_shared<TextField>(Rect{100, 7, 200, 30}));
  inRow->setTestId("inRow");
  auto second = add(root, std::make_shared<TableViewCell>(TableViewCellStyle::standard));
  second->setFrame({0, 220, 320, 44});
  second->textLabel()->setText("姓名");
  second->setTestId("secondRow");
  add(second->contentView(), std::make_shared<TextField>(Rect{100, 7, 200, 30}))->setTestId("name");
  auto composer = add(root, std::make_shared<TextView>(Rect{0, 270, 320, 80}));
  // Grey text the app put in a text view reads as its prompt, so a placeholder lookup finds it.
  composer->setText("请输入文字");
  composer->setTextColor(Color::lightGray());
  composer->setTestId("composer");

  struct Case {
    std::string name;
    std::string found;
  };
  const Case cases[] = {
      {"手机号", "phone"}, {"晓雯老师", "filled"},     {"昵称", "inRow"},
      {"姓名", "name"},    {"请输入文字", "composer"}, {"没有", "none"},
  };
  auto reading = readTree(*root);
  for (const auto& c : cases) {
    auto m = findField(reading, Locator::withPlaceholder(c.name));
    EXPECT_EQ(m ? m.element->view->testId() : "none", c.found) << c.name;
  }
  const auto secondRow = Locator::withTestId("secondRow");
  auto scoped = findField(reading, Locator::withPlaceholder("姓名").within(secondRow));
  EXPECT_EQ(scoped ? scoped.element->view->testId() : "none", "name");
  // Scoped to the second row, a field elsewhere on screen is not found, even one matching by
  // placeholder.
  EXPECT_FALSE(findField(reading, Locator::withPlaceholder("手机号").within(secondRow))) << "the phone is outside";
  EXPECT_FALSE(findField(reading, Locator::withPlaceholder("姓名").within(Locator::withTestId("gone"))));

  PopupPresenter popup;
  auto over = std::make_shared<TextField>(Rect{0, 0, 200, 30});
  over->setText("晓雯老师");
  // The popup field holds the same text as "filled" but comes first, because a popup is searched
  // before the screen it covers.
  popup.present(root, over, false);
  reading = readTree(*root);
  auto m = findField(reading, Locator::withPlaceholder("晓雯老师"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m.element->view, over) << "a popup goes first";
}

}  // namespace
}  // namespace platform::reader

namespace platform::reader {
namespace {

// A rich text with a link reads inline as "[link …]" inside its row. Finding the link by its full
// text gives a point that maps back onto link 0. The link begins at character 18, so with sixteen
// characters to a line that point lies on the second line, below y 25. Part of the link's text
// finds nothing.
TEST(RichTextReadingTest, ALinkInARichTextIsFoundByItsTextWhereItStands) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::standard, "cell");
  cell->setFrame({0, 100, 320, 80});
  root->addSubview(cell);
  auto name = std::make_shared<Label>(Rect{10, 10, 50, 20});
  name->setText("王芳");
  cell->addSubview(name);
  auto text = std::make_shared<RichTextView>(Rect{65, 10, 240, 50});
  cell->addSubview(text);
  // Sixteen characters to a line: the address begins on the second line.
  text->setContent(u"请在周五前回复老师，电话或者访问网站www.pondlet.cn:8080/a查看", {{{18, 21}, "www.pondlet.cn:8080/a"}},
                   {});

  auto reading = readTree(*root);
  ASSERT_EQ(reading.rows().size(), 1u);
  EXPECT_EQ(reading.rows()[0], "王芳 | 请在周五前回复老师，电话或者访问网站[link www.pondlet.cn:8080/a]查看");
  auto m = find(reading, Locator::withText("www.pondlet.cn:8080/a"));
  ASSERT_TRUE(m);
  // The match point is in root coordinates, so it is converted into the text view's own
  // coordinates before the link is looked up.
  const auto local = text->convertFromRoot(m.point);
  EXPECT_EQ(text->linkAt(local), 0u);
  EXPECT_GT(local.y, 25);
  EXPECT_FALSE(find(reading, Locator::withText("www.pondlet.cn")));

  // The whole text is named with or without its link marks.
  const std::string plain = "请在周五前回复老师，电话或者访问网站www.pondlet.cn:8080/a查看";
  // The second form is the row reading with its "王芳 | " prefix cut off: the same text, carrying
  // the link marks.
  for (const std::string& written : {plain, reading.rows()[0].substr(std::string("王芳 | ").size())}) {
    SCOPED_TRACE(written);
    auto whole = find(reading, Locator::withText(written));
    ASSERT_TRUE(whole);
    EXPECT_TRUE(text->bounds().contains(text->convertFromRoot(whole.point)));
  }
}

}  // namespace
}  // namespace platform::reader
