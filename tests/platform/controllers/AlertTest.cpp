/*
 * Checks the alert and action sheet controllers. It covers how their button lists and indices are
 * laid out, which one takes a press when several are shown, and what their delegate hears. A
 * shared Presses delegate records each press as it arrives, so each test compares that record with
 * the buttons it pressed.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "controllers/ActionSheet.h"
#include "controllers/AlertView.h"

namespace platform::testing {
namespace {

// Records presses from both kinds of controller. Alert presses are kept with the alert's tag so
// the test can tell which alert answered.
struct Presses : AlertViewDelegate, ActionSheetDelegate {
  std::vector<std::pair<int, int>> alerts;  // (tag, index)
  std::vector<int> sheets;
  void clickedButtonAtIndex(AlertView& alert, int index) override {
    // Checked inside the callback, so the alert must already be dismissed when its delegate is
    // told.
    EXPECT_FALSE(alert.isVisible()) << "the alert is gone when its delegate hears the press";
    alerts.push_back({alert.tag(), index});
  }
  void clickedButtonAtIndex(ActionSheet&, int index) override { sheets.push_back(index); }
};

using AlertTest = ControllerTest;

TEST_F(AlertTest, AlertButtonsAreCancelFirstAndTheNewestAlertTakesThePress) {
  auto delegate = std::make_shared<Presses>();
  auto retry = std::make_shared<AlertView>("提示", "自动登录失败,请重新登录", delegate, "取消",
                                           std::vector<std::string>{"确定"});
  retry->setTag(1);
  auto forced = std::make_shared<AlertView>("提示", "new version", delegate, std::nullopt,
                                            std::vector<std::string>{"确认"});
  forced->setTag(100);
  EXPECT_EQ(retry->buttonTitles(), (std::vector<std::string>{"取消", "确定"}));
  EXPECT_EQ(retry->cancelButtonIndex(), 0);
  // With no cancel title there is no cancel index, and the other buttons start at 0.
  EXPECT_EQ(forced->cancelButtonIndex(), -1);
  EXPECT_EQ(forced->firstOtherButtonIndex(), 0);

  retry->show();
  forced->show();
  EXPECT_EQ(AlertView::visibleAlert(), forced);
  // Only the newest shown alert takes presses, even a press by a title this alert does have.
  EXPECT_FALSE(retry->press("确定")) << "covered by the newer alert";
  EXPECT_TRUE(forced->press(0));
  EXPECT_EQ(AlertView::visibleAlert(), retry);
  // Index 2 is past the two buttons 取消 and 确定.
  EXPECT_FALSE(retry->press(2));
  EXPECT_TRUE(retry->press("确定"));
  EXPECT_EQ(AlertView::visibleAlert(), nullptr);
  // The forced alert's press came first, then retry's 确定 at index 1.
  EXPECT_EQ(delegate->alerts, (std::vector<std::pair<int, int>>{{100, 0}, {1, 1}}));
}

TEST_F(AlertTest, SheetIndicesRunDestructiveOthersCancel) {
  auto delegate = std::make_shared<Presses>();
  auto host = std::make_shared<View>(Screen::main().bounds());
  auto sheet = std::make_shared<ActionSheet>("", delegate, "取消", "删除", std::vector<std::string>{"拍照", "相册"});
  // Destructive first, then the others, cancel last: 删除 is 0, 拍照 1, 相册 2 and 取消 3.
  EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"删除", "拍照", "相册", "取消"}));
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->cancelButtonIndex(), 3);
  sheet->showInView(host);
  EXPECT_EQ(ActionSheet::visibleSheet(), sheet);
  EXPECT_EQ(sheet->hostView(), host);
  EXPECT_TRUE(sheet->press("相册"));
  EXPECT_FALSE(sheet->press(0)) << "gone after the first press";
  EXPECT_EQ(delegate->sheets, (std::vector<int>{2}));

  auto plain = std::make_shared<ActionSheet>("", delegate, "取消", std::nullopt, std::vector<std::string>{"拍照"});
  EXPECT_EQ(plain->destructiveButtonIndex(), -1);
  EXPECT_EQ(plain->cancelButtonIndex(), 1);
}

TEST_F(AlertTest, ATouchBesideASheetPressesItsCancelButtonAndNothingWithoutOne) {
  auto delegate = std::make_shared<Presses>();
  auto host = std::make_shared<View>(Screen::main().bounds());
  auto withCancel = std::make_shared<ActionSheet>("", delegate, "取消", "删除", std::vector<std::string>{"拍照"});
  withCancel->showInView(host);
  EXPECT_TRUE(withCancel->touchOutside());
  EXPECT_FALSE(ActionSheet::visibleSheet());
  // With 删除, 拍照 and 取消, the cancel button sits at index 2.
  EXPECT_EQ(delegate->sheets, (std::vector<int>{2}));

  auto without = std::make_shared<ActionSheet>("", delegate, std::nullopt, "删除", std::vector<std::string>{"拍照"});
  without->showInView(host);
  // With no cancel button, the touch presses nothing and records nothing.
  EXPECT_FALSE(without->touchOutside());
  EXPECT_EQ(ActionSheet::visibleSheet(), without) << "it stays open";
  EXPECT_EQ(delegate->sheets, (std::vector<int>{2}));
  EXPECT_TRUE(without->press("拍照"));
}

}  // namespace
}  // namespace platform::testing
