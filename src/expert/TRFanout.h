#pragma once
// Sharing from the content screens: one fixed sample content offered to every platform
// the share kit was registered with, whatever row the share started from, and the
// outcome told in an alert with one button:
//   success  "分享成功" / "确定"
//   failure  "分享失败" / "OK", with the error's description; on the mail and text-message
//            platforms the kit's code 201 (no account, or the device cannot send) is
//            explained instead
//   cancel   "分享已取消" / "确定"
// Any other state (the start of a share) shows nothing.

#include <memory>
#include <optional>
#include <string>

#include "controllers/ViewController.h"
#include "kits/ShareKit.h"

class TRFanout {
 public:
  static constexpr const char* kText = "哈哈哈哈哈哈";
  static constexpr const char* kImage = "touxiang2.png";
  static constexpr const char* kTitle = "塘鹭·育儿课堂";
  static constexpr const char* kLinkPath = "page/about.html";
  static constexpr const char* kMailFailure =
      "失败原因可能是：1、邮件应用没有设置帐号；2、设备不支持邮件应用；";
  static constexpr const char* kSmsFailure =
      "失败原因可能是：1、短信应用没有设置帐号；2、设备不支持短信应用；3、短信应用在iOS 7以上才能发送带附件的短信。";

  // Opens the share sheet over `screen`'s view and returns; the outcome comes later.
  static void shareViecontroller(const std::shared_ptr<platform::ViewController>& screen);

  // The content every share hands over; the link is the about page under the main base URL.
  static platform::ShareParams sampleContent();
  // The alert for a reported state: title, message and button; none for a state that
  // shows nothing.
  struct Outcome {
    std::string title;
    std::string message;
    std::string button;
  };
  static std::optional<Outcome> outcomeOf(platform::ShareState state, int platformType,
                                          const std::optional<platform::ShareError>& error);
};
