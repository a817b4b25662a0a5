#pragma once
// A small app of the tests' own, for the driver and console tests: a tab shell with a
// navigation stack on each tab.
//
// Tab "班级": the class list, a table in two sections ("小班": 一班, 二班; "大班":
// 三班 with "30人"). "更多" on the right opens the sheet "操作" (刷新, 退出, 取消);
// 退出 asks the application to exit with status 3. A row opens the class's screen:
// "返回" on the left, the label "班主任: 王老师" and the button "删除班级", which asks
// in the alert "提示" / "确定删除<name>?" (取消, 删除); 删除 shows the toast "已删除"
// for a second and goes back.
// Tab "表单" (badge "3"): the form "登录" with the fields "请输入手机号" (tag 1) and
// "请输入密码" (tag 2, secure), a note (test id "note", placeholder label "备注") and
// "提交" (tag 10). 提交 without a phone number alerts "提示" / "请输入手机号" (确定);
// with one it shows "正在提交..." and posts phone=<number> to the server's /submit from
// a thread of its own, then shows the reply's body (or "网络错误").

#include <memory>
#include <string>
#include <vector>

#include "controllers/Application.h"
#include "controllers/ProgressHUD.h"
#include "controllers/TabBarController.h"
#include "controllers/Window.h"

namespace platform::testing {

class SampleApp : public ApplicationDelegate {
 public:
  // `serverURL` "": the form has no server to send to.
  explicit SampleApp(std::string serverURL = "") : serverURL_(std::move(serverURL)) {}

  bool didFinishLaunching() override;

  // The one HUD the app moves between its screens.
  const std::shared_ptr<ProgressHUD>& hud() const { return hud_; }
  const std::shared_ptr<TabBarController>& tabs() const { return tabs_; }
  // The sheet buttons pressed, in order.
  std::vector<std::string> sheetPresses;

 private:
  std::string serverURL_;
  std::shared_ptr<ProgressHUD> hud_ = std::make_shared<ProgressHUD>();
  std::shared_ptr<Window> window_;
  std::shared_ptr<TabBarController> tabs_;
};

}  // namespace platform::testing
