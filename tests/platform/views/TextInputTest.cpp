/*
 * Tests text fields and a text view by logging every delegate callback and control action into one
 * shared list, so each test can compare the exact order of begin, consent, change, end and return
 * events. The fixture starts each test on a main run loop reset with a new virtual clock. It puts
 * two fields and a view under one root, and wires the recorder as the phone field's delegate and
 * the note's view delegate. An editingChanged action on the phone field logs into the same list.
 * The password field has no delegate, so nothing it does is logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/RunLoop.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform {
namespace {

// Implements both delegate protocols so field and view events interleave in one log; the public
// flags steer the answers each consent callback gives.
class Recorder : public TextFieldDelegate, public TextViewDelegate {
 public:
  bool textFieldShouldBeginEditing(TextField&) override {
    log("shouldBegin");
    return allowBegin;
  }
  void textFieldDidBeginEditing(TextField&) override { log("didBegin"); }
  bool textFieldShouldEndEditing(TextField&) override {
    log("shouldEnd");
    return allowEnd;
  }
  void textFieldDidEndEditing(TextField&) override { log("didEnd"); }
  // The length check takes the current UTF-16 length, removes the replaced units and adds the new
  // ones. With "138" and a cap of 3, inserting '0' at 3,0 gives 3 - 0 + 1 = 4, so the change is
  // refused.
  bool textFieldShouldChangeCharacters(TextField& f, TextRange r, const std::string& s) override {
    log("change " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s + "'");
    // The hook is cleared before it runs, so it fires for one change only. It runs after the log
    // line, so the logged range is the one reported before the app's new text.
    if (auto once = std::exchange(beforeNextChange, nullptr)) once(f);
    return maxLength == 0 || utf16Length(f.text()) - r.length + utf16Length(s) <= maxLength;
  }
  bool textFieldShouldReturn(TextField&) override {
    log("return");
    return true;
  }
  void textViewDidBeginEditing(TextView&) override { log("view didBegin"); }
  void textViewDidEndEditing(TextView&) override { log("view didEnd"); }
  void textViewDidChange(TextView& v) override { log("view text " + v.text()); }

  void log(std::string line) { lines.push_back(std::move(line)); }
  std::vector<std::string> lines;
  bool allowBegin = true;
  bool allowEnd = true;
  // Zero means no cap.
  std::size_t maxLength = 0;
  // Runs once, inside the next change's consent, as a delegate that sets the text there.
  std::function<void(TextField&)> beforeNextChange;
};

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    root->addSubview(phone);
    root->addSubview(password);
    root->addSubview(note);
    phone->setDelegate(recorder);
    note->setTextViewDelegate(recorder);
    // Logs once per accepted change or clear, which is why "action changed" follows each change
    // line in the expected logs.
    phone->addTarget(nullptr, "changed", [this](Control&) { recorder->log("action changed"); },
                     ControlEvent::editingChanged);
  }
  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<TextField> phone = std::make_shared<TextField>(Rect{0, 0, 200, 30});
  std::shared_ptr<TextField> password = std::make_shared<TextField>(Rect{0, 40, 200, 30});
  std::shared_ptr<TextView> note = std::make_shared<TextView>(Rect{0, 80, 200, 100});
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(TextInputTest, TypingReplacesTheTextInThePhonesOrder) {
  phone->setText("9");
  // typeText begins editing, deletes the old text as one change, inserts one character per change
  // at the caret, and then ends editing.
  EXPECT_TRUE(phone->typeText("1班"));
  EXPECT_EQ(phone->text(), "1班");
  EXPECT_EQ(recorder->lines, (std::vector<std::string>{
                                 "shouldBegin", "didBegin",                                 //
                                 "change 0,1 ''", "action changed",                         // the old text goes
                                 "change 0,0 '1'", "action changed",                        //
                                 "change 1,0 '班'", "action changed",                       //
                                 "shouldEnd", "didEnd",                                     //
                             }));
  EXPECT_FALSE(phone->isFirstResponder());
}

// The app sets the text while a person types: between keystrokes, from a change's
// actions (a four-unit cap), with the clear button and inside a change's consent. Each
// keystroke is then reported at the end of the text as it now is, and lands where its
// range says in that text.
TEST_F(TextInputTest, TypingGoesOnFromATextTheAppSetMeanwhile) {
  const std::string smile = "\xF0\x9F\x98\x80";
  // Any change that leaves more than four units is cut back to the first four. Only the "changed"
  // target logs, so the cap adds no log line of its own.
  phone->addTarget(
      nullptr, "cap",
      [this](Control&) {
        if (utf16Length(phone->text()) > 4) phone->setText(replaceUtf16Range(phone->text(), {4, 100}, ""));
      },
      ControlEvent::editingChanged);
  phone->setClearButtonMode(ClearButtonMode::whileEditing);
  phone->setText(smile);
  ASSERT_TRUE(phone->becomeFirstResponder());
  recorder->lines.clear();

  // Trace: the smile is 2 units; '字' at 2 gives 3, 'a' at 3 gives 4, the smile at 4 gives 6 and is
  // cut to 4, and 'b' at 4 gives 5 and is cut again.
  EXPECT_TRUE(phone->insertText("字a" + smile + "b"));
  EXPECT_EQ(phone->text(), smile + "字a");
  // The cut-short bytes count one unit, so 'x' is reported at 1,0.
  phone->setText("\xE5\xAD");  // a character cut short counts one unit
  EXPECT_TRUE(phone->insertText("x"));
  EXPECT_EQ(phone->text(), "\xE5\xADx");
  // Clearing logs only the action, with no consent call; typing then restarts at 0.
  EXPECT_TRUE(phone->pressClearButton());
  EXPECT_TRUE(phone->insertText("班级"));
  recorder->beforeNextChange = [](TextField& f) { f.setText("一二三四"); };
  // 'x' is reported at 2,0 against "班级" and lands at 2 in "一二三四", giving five units, which are
  // capped to "一二x三". 'y' at 4 is capped away.
  EXPECT_TRUE(phone->insertText("xy"));
  EXPECT_EQ(phone->text(), "一二x三");
  EXPECT_EQ(recorder->lines, (std::vector<std::string>{
                                 "change 2,0 '字'", "action changed",             //
                                 "change 3,0 'a'", "action changed",              //
                                 "change 4,0 '" + smile + "'", "action changed",  // capped back to four
                                 "change 4,0 'b'", "action changed",              // capped again
                                 "change 1,0 'x'", "action changed",              // after the app's cut text
                                 "action changed",                                // the clear button
                                 "change 0,0 '班'", "action changed",             //
                                 "change 1,0 '级'", "action changed",             //
                                 "change 2,0 'x'", "action changed",              // into the text set meanwhile
                                 "change 4,0 'y'", "action changed",              // capped again
                             }));
}

TEST_F(TextInputTest, RefusedChangesAndRefusedBeginningsKeepTheText) {
  recorder->maxLength = 3;
  // Only "1", "3" and "8" fit the cap of three; both zeros are refused.
  phone->typeText("13800");
  EXPECT_EQ(phone->text(), "138");
  recorder->allowBegin = false;
  EXPECT_FALSE(phone->typeText("1"));
  EXPECT_EQ(phone->text(), "138");
  // A disabled field refuses typing even when its delegate would allow beginning.
  phone->setEnabled(false);
  recorder->allowBegin = true;
  EXPECT_FALSE(phone->typeText("1"));
}

TEST_F(TextInputTest, OneFirstResponderPerTree) {
  EXPECT_TRUE(phone->becomeFirstResponder());
  EXPECT_TRUE(password->becomeFirstResponder());  // the phone field resigns first
  EXPECT_FALSE(phone->isFirstResponder());
  EXPECT_EQ(root->currentFirstResponder(), password);

  phone->becomeFirstResponder();
  recorder->allowEnd = false;
  // The phone field's shouldEnd refuses, so the password field cannot take over.
  EXPECT_FALSE(password->becomeFirstResponder());  // the phone field will not let go
  EXPECT_TRUE(phone->isFirstResponder());
  recorder->allowEnd = true;

  // A separate root is its own tree with its own first responder.
  auto other = std::make_shared<View>(Rect{0, 0, 320, 568});
  auto elsewhere = std::make_shared<TextField>();
  other->addSubview(elsewhere);
  EXPECT_TRUE(elsewhere->becomeFirstResponder());
  EXPECT_TRUE(phone->isFirstResponder());  // another window keeps its own

  phone->removeFromSuperview();  // leaving the screen ends editing
  EXPECT_FALSE(phone->isFirstResponder());
  EXPECT_EQ(recorder->lines.back(), "didEnd");
  EXPECT_EQ(root->currentFirstResponder(), nullptr);
}

TEST_F(TextInputTest, TapsStartEditingAndEndEditingResigns) {
  // (10, 50) falls inside the password field's frame (y 40 to 70), so the tap makes it first
  // responder.
  root->deliverTap({10, 50});
  EXPECT_TRUE(password->isFirstResponder());
  EXPECT_TRUE(root->endEditing());
  EXPECT_EQ(root->currentFirstResponder(), nullptr);
}

TEST_F(TextInputTest, TextViewTypingReportsEachChangeAndNotEditableTakesNone) {
  note->setText("old");
  EXPECT_TRUE(note->typeText("ok"));
  // The first change line shows the empty text left after "old" is deleted; the text view has no
  // consent calls to log.
  EXPECT_EQ(recorder->lines, (std::vector<std::string>{"view didBegin", "view text ", "view text o", "view text ok",
                                                       "view didEnd"}));
  note->setEditable(false);
  EXPECT_FALSE(note->typeText("x"));
  EXPECT_FALSE(note->becomeFirstResponder());
  EXPECT_EQ(note->text(), "ok");
}

TEST_F(TextInputTest, ReturnAndClearKeys) {
  phone->setClearButtonMode(ClearButtonMode::whileEditing);
  phone->setText("123");
  // With whileEditing the button only works during editing, so pressing it here changes nothing.
  EXPECT_FALSE(phone->pressClearButton());  // not editing: no clear button shown
  phone->becomeFirstResponder();
  EXPECT_TRUE(phone->pressClearButton());
  EXPECT_EQ(phone->text(), "");
  EXPECT_TRUE(phone->pressReturnKey());
  EXPECT_EQ(recorder->lines.back(), "return");
}

}  // namespace
}  // namespace platform
