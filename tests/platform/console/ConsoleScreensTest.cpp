// The console on screens of its own: `open` of a registered screen or cell, `type` by
// a field's held text, row label and a text view's prompt, a popup searched first,
// the addresses the app opens and the messages that come and go inside a command.
#include <gtest/gtest.h>

#include <sstream>

#include "ConsoleFixture.h"
#include "console/Console.h"
#include "controllers/Application.h"
#include "controllers/NavigationController.h"
#include "controllers/Pasteboard.h"
#include "controllers/ProgressHUD.h"
#include "core/RunLoop.h"
#include "views/Button.h"
#include "views/TableViewCell.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform::testing {
namespace {

// Makes a system-type button with the title, adds it to `parent` and returns it, so the caller can
// attach a target.
std::shared_ptr<Button> addButton(const std::shared_ptr<View>& parent, Rect frame, const std::string& title) {
  auto b = std::make_shared<Button>(ButtonType::system, frame);
  b->setTitle(title);
  parent->addSubview(b);
  return b;
}

// A composer's way with a prompt: grey text that goes when editing begins and comes
// back when the person leaves the view empty.
class PromptKeeper : public TextViewDelegate {
 public:
  // The text is cleared only while the grey prompt shows, so text typed earlier survives a second
  // round of editing.
  void textViewDidBeginEditing(TextView& view) override {
    if (!view.showsPrompt()) return;
    view.setText("");
    view.setTextColor(Color::black());
  }
  // When the view is left empty, the prompt comes back in light grey. The type test relies on this
  // to see the prompt printed again after typing "".
  void textViewDidEndEditing(TextView& view) override {
    if (!view.text().empty()) return;
    view.setText("请输入文字");
    view.setTextColor(Color::lightGray());
  }
};

// A screen nothing opens: a filled field, a field in the row "昵称", a composer with a
// prompt, "拨打" opening tel:10086, "获取验证码" showing the toast "验证码已发送" half a
// second later for a second, "班级" opening a pop-over list whose row "大二班" reads
// as the screen's title does, and "复制" copying "大二班 13800000001".
class ExtrasScreen : public ViewController {
 public:
  // The names picked in the pop-over list, in tap order; the popup test reads them through the top
  // screen.
  std::vector<std::string> chosen;

 protected:
  void viewDidLoad() override {
    setTitle("大二班");
    // The back item captures a weak pointer, so it pops only while the screen still exists and
    // doesn't keep it alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    navigationItem().setLeftBarButtonItem(BarButtonItem::withTitle("返回", [weak] {
      if (auto self = weak.lock()) self->navigationController()->popViewController(true);
    }));
    auto phone = std::make_shared<TextField>(Rect{20, 70, 280, 30});
    phone->setText("13800000001");
    view()->addSubview(phone);
    auto row = std::make_shared<TableViewCell>(TableViewCellStyle::standard);
    row->setFrame({0, 110, 320, 44});
    row->textLabel()->setText("昵称");
    nickname_ = std::make_shared<TextField>(Rect{100, 7, 200, 30});
    row->contentView()->addSubview(nickname_);
    view()->addSubview(row);
    composer_ = std::make_shared<TextView>(Rect{20, 160, 280, 80});
    composer_->setText("请输入文字");
    composer_->setTextColor(Color::lightGray());
    composer_->setTextViewDelegate(keeper_);
    view()->addSubview(composer_);
    addButton(view(), {20, 250, 100, 40}, "拨打")->addTarget(this, "call", [](Control&) {
      Application::shared().openURL("tel:10086");
    });
    addButton(view(), {140, 250, 160, 40}, "获取验证码")->addTarget(this, "sendCode", [this](Control&) {
      // The weak pointer is taken at tap time. The timer checks it 500 ms later before using
      // `this`, so if the screen is gone by then, no toast shows.
      std::weak_ptr<ViewController> screen = weak_from_this();
      RunLoop::main().schedule(500, [this, screen] {
        if (!screen.lock()) return;
        auto window = Application::shared().keyWindow();
        // The HUD goes on the key window, not the screen's view, so it covers the phone field too.
        // It comes up at 500 ms and is hidden after a further second, which gives the 1500 ms the
        // toast test waits for.
        window->addSubview(hud_);
        hud_->setMode(HUDMode::text);
        hud_->setLabelText("验证码已发送");
        hud_->show(true);
        hud_->hide(true, 1.0);
      });
    });
    addButton(view(), {20, 300, 100, 40}, "班级")->addTarget(this, "pick", [this](Control&) { showList(); });
    addButton(view(), {140, 300, 100, 40}, "复制")->addTarget(this, "copy", [](Control&) {
      Pasteboard::general().setString("大二班 13800000001");
    });
  }

 private:
  // The list as an overlay of the app's own, marked as a popup layer.
  class ListLayer : public View {
   public:
    using View::View;
    // Marking the layer as a popup is what makes the console search it before the screen beneath,
    // whose title reads the same as the row 大二班.
    bool isPopupLayer() const override { return true; }
  };

  void showList() {
    auto layer = std::make_shared<ListLayer>(view()->bounds());
    for (int i = 0; i < 2; ++i) {
      const std::string name = i == 0 ? "小一班" : "大二班";
      // Row i sits at y = 380 + 44·i, so 小一班 is at 380 and 大二班 at 424. A tap records the row's
      // name and then takes the layer down.
      addButton(layer, {40, 380 + 44.0 * i, 240, 44}, name)->addTarget(this, "choose", [this, name](Control&) {
        chosen.push_back(name);
        if (auto open = layer_.lock()) open->removeFromSuperview();
      });
    }
    // `layer_` is weak, so a chosen row removes the layer only while it still exists.
    layer_ = layer;
    view()->addSubview(layer);
  }

  std::shared_ptr<TextField> nickname_;
  std::shared_ptr<TextView> composer_;
  // The screen holds its prompt delegate and a single HUD; each tap on 获取验证码 reuses that same HUD.
  std::shared_ptr<PromptKeeper> keeper_ = std::make_shared<PromptKeeper>();
  std::shared_ptr<ProgressHUD> hud_ = std::make_shared<ProgressHUD>();
  std::weak_ptr<View> layer_;
};

// Registers ExtrasScreen by type and AudioCell as a cell factory, and passes the list to every run
// so `open` can find them.
class ConsoleScreensTest : public ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    openable.add<ExtrasScreen>("ExtrasScreen");
    // Prints as "row: 音频 | 00:30" on a screen titled with its registered name, as the open test
    // expects.
    openable.addCell("AudioCell", [] {
      auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::value1);
      cell->setFrame({0, 0, 375, 60});
      cell->textLabel()->setText("音频");
      cell->detailTextLabel()->setText("00:30");
      return cell;
    });
  }
  int run(const std::string& script) {
    std::istringstream in(script);
    clearOutput();
    return runConsole(in, out, err, openable);
  }

  OpenableScreens openable;
};

TEST_F(ConsoleScreensTest, OpenPushesARegisteredScreenOrCellAndListsThemForAnyOtherName) {
  EXPECT_EQ(run("open ExtrasScreen\nexpect 获取验证码\nback\nopen AudioCell\nexpect 00:30\nopen\n"), 0) << err.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("> open ExtrasScreen\n--- screen ---\nleft: 返回\ntitle: 大二班\n"), std::string::npos) << o;
  EXPECT_NE(o.find("> open AudioCell\n--- screen ---\nleft: 返回\ntitle: AudioCell\nrow: 音频 | 00:30\n"),
            std::string::npos)
      << o;
  EXPECT_NE(o.find("> open\nthese open: AudioCell, ExtrasScreen\n"), std::string::npos) << o;
  // The last screen opened stays on the driver's stack after the run.
  EXPECT_EQ(driver.title(), "AudioCell") << "pushed onto the stack on show";

  EXPECT_EQ(run("back\nopen LoginViewController\ntap 二班\n"), 1);
  EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
            "line 2: \"LoginViewController\" is no screen that open knows; these open: AudioCell, ExtrasScreen");
  EXPECT_EQ(driver.title(), "班级") << "nothing after the failing line ran";

  // `err` isn't cleared for this run, so the reason is searched for anywhere in it rather than at
  // its start.
  OpenableScreens none;
  std::istringstream in("open ExtrasScreen\n");
  EXPECT_EQ(runConsole(in, out, err, none), 1);
  EXPECT_NE(err.str().find("no screen opens that way in this edition"), std::string::npos) << err.str();
}

// Four ways to find a target: the phone field by its current text, the nickname field by its row's
// label, the composer by its prompt, then by the text typed into it. Typing "" empties the
// composer so that its delegate restores the prompt.
TEST_F(ConsoleScreensTest, TypeFindsAFieldByItsTextItsRowsLabelOrATextViewsPrompt) {
  EXPECT_EQ(run("open ExtrasScreen\n"
                "type 13800000001 13900000002\n"
                "type 昵称 小林\n"
                "type 请输入文字 今天去春游\n"
                "type 今天去春游 \"\"\n"),
            0)
      << err.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("> type 13800000001 13900000002\n--- screen ---\nleft: 返回\ntitle: 大二班\nfield: 13900000002\n"),
            std::string::npos)
      << o;
  EXPECT_NE(o.find("> type 昵称 小林\n--- screen ---\nleft: 返回\ntitle: 大二班\nfield: 13900000002\nrow: 昵称\n"
                   "  field: 小林\n"),
            std::string::npos)
      << o;
  EXPECT_NE(o.find("text view: 今天去春游\n"), std::string::npos) << o;
  // In the last screen the composer is printed in its prompt form: the prompt quoted, with nothing
  // after it.
  auto last = o.substr(o.rfind("--- screen ---"));
  EXPECT_NE(last.find("text view \"请输入文字\"\n"), std::string::npos) << "emptied, the prompt is back:\n" << last;
}

// 大二班 is both the screen title and a popup row; exactly one recorded name shows that the row was
// tapped.
TEST_F(ConsoleScreensTest, APopupIsSearchedBeforeTheScreenItCovers) {
  EXPECT_EQ(run("open ExtrasScreen\ntap 班级\ntap 大二班\n"), 0) << err.str();
  auto screen = driver.topScreen();
  ASSERT_TRUE(std::dynamic_pointer_cast<ExtrasScreen>(screen));
  EXPECT_EQ(std::dynamic_pointer_cast<ExtrasScreen>(screen)->chosen, std::vector<std::string>{"大二班"});
  EXPECT_NE(out.str().find("title: 大二班\n"), std::string::npos);
  EXPECT_NE(out.str().find("popup\n  button: 小一班\n  button: 大二班\n"), std::string::npos) << out.str();
}

TEST_F(ConsoleScreensTest, TheTranscriptTellsWhatCameAndWentAndWhatTheAppOpened) {
  EXPECT_EQ(run("open ExtrasScreen\ntap 获取验证码\nwait 3\ntap 拨打\n"), 0) << err.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("> wait 3\nseen: hud: 验证码已发送 [toast]\n> tap 拨打\nopened: tel:10086\n"), std::string::npos)
      << "a toast inside a wait is not lost; the screen is as it was after each:\n"
      << o;
  // The toast came and went inside `wait 3` and is reported under that command alone, so a second
  // "seen:" would mean a repeat.
  EXPECT_EQ(o.find("seen:", o.find("seen:") + 1), std::string::npos) << "once:\n" << o;

  // The tap starts the 500 ms timer. After `wait 0.6` the toast is still up, so `type` has to wait
  // until it goes at 500 + 1000 = 1500 ms.
  const Millis start = RunLoop::main().now();
  EXPECT_EQ(run("tap 获取验证码\nwait 0.6\ntype 13800000001 1\n"), 0) << err.str();
  EXPECT_NE(out.str().find("> wait 0.6\n--- screen ---"), std::string::npos) << "still up: printed with the screen";
  EXPECT_GE(RunLoop::main().now() - start, 1500) << "the typing waited for the toast over the field to pass";
  // The old number no longer shows, so the typing did happen once the toast was gone.
  EXPECT_FALSE(driver.shows("13800000001")) << "typed once it passed:\n" << out.str();
}

TEST_F(ConsoleScreensTest, TheTranscriptTellsWhatTheAppCopiedEachTime) {
  EXPECT_EQ(run("open ExtrasScreen\ntap 复制\ntap 拨打\ntap 复制\n"), 0) << err.str();
  const std::string o = out.str();
  const std::string copy = "> tap 复制\ncopied: 大二班 13800000001\n";
  const auto first = o.find(copy);
  ASSERT_NE(first, std::string::npos) << o;
  EXPECT_NE(o.find(copy, first + copy.size()), std::string::npos) << "the same text copied again shows again:\n" << o;
  std::size_t lines = 0;
  // Counts every "copied:" line: two copies give two lines, and `tap 拨打` between them adds none.
  for (auto at = o.find("copied:"); at != std::string::npos; at = o.find("copied:", at + 1)) ++lines;
  EXPECT_EQ(lines, 2u) << o;
}

}  // namespace
}  // namespace platform::testing
