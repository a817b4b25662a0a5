#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "views/TextField.h"
#include "views/TextView.h"

namespace platform {
namespace {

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
  bool textFieldShouldChangeCharacters(TextField& f, TextRange r, const std::string& s) override {
    log("change " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s + "'");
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
  std::size_t maxLength = 0;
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

TEST_F(TextInputTest, RefusedChangesAndRefusedBeginningsKeepTheText) {
  recorder->maxLength = 3;
  phone->typeText("13800");
  EXPECT_EQ(phone->text(), "138");
  recorder->allowBegin = false;
  EXPECT_FALSE(phone->typeText("1"));
  EXPECT_EQ(phone->text(), "138");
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
  EXPECT_FALSE(password->becomeFirstResponder());  // the phone field will not let go
  EXPECT_TRUE(phone->isFirstResponder());
  recorder->allowEnd = true;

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
  root->deliverTap({10, 50});
  EXPECT_TRUE(password->isFirstResponder());
  EXPECT_TRUE(root->endEditing());
  EXPECT_EQ(root->currentFirstResponder(), nullptr);
}

TEST_F(TextInputTest, TextViewTypingReportsEachChangeAndNotEditableTakesNone) {
  note->setText("old");
  EXPECT_TRUE(note->typeText("ok"));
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
  EXPECT_FALSE(phone->pressClearButton());  // not editing: no clear button shown
  phone->becomeFirstResponder();
  EXPECT_TRUE(phone->pressClearButton());
  EXPECT_EQ(phone->text(), "");
  EXPECT_TRUE(phone->pressReturnKey());
  EXPECT_EQ(recorder->lines.back(), "return");
}

}  // namespace
}  // namespace platform
