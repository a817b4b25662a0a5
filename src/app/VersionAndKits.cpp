// The launch's version check and the registration of the map and share kits.
#include "app/AppDelegate.h"
#include "app/KitKeys.h"
#include "core/DebugLog.h"
#include "core/IntValue.h"
#include "kits/MapKit.h"
#include "kits/ShareKit.h"
#include "model/RecordMapper.h"
#include "net/TRWeb.h"

namespace {

// Reads `key` from a reply row by the record mapper's value rule. A missing key leaves the text
// unset.
model::Text textOf(const platform::Json& row, const char* key) {
  model::Text text;
  if (auto it = row.find(key); it != row.end()) model::assignReplyValue(text, *it);
  return text;
}

}  // namespace

void AppDelegate::creatMap() {
  // A start the map kit refuses is only logged. The delegate is handed over weakly, so the kit's
  // reference does not keep it alive.
  if (!platform::MapKit::shared().start(kitkeys::kMapAccessKey, weak_from_this())) platform::debugLog("连接失败");
}

void AppDelegate::onGetNetworkState(int error) {
  // Zero is logged as success; any other code is logged by its number.
  platform::debugLog(error == 0 ? "map kit: network fine" : "map kit: network state " + std::to_string(error));
}

void AppDelegate::onGetPermissionState(int error) {
  platform::debugLog(error == 0 ? "map kit: key granted" : "map kit: permission state " + std::to_string(error));
}

void AppDelegate::getVersion() {
  std::weak_ptr<AppDelegate> weak = weak_from_this();
  // The two fixed parameters name the version and platform types asked about. Only the first
  // handler acts; the failure handler and the third handler do nothing.
  TRWeb::share().sendURL(
      "Face_getNewestVersion.do", {{"version_type", "2"}, {"platform_type", "3"}}, rootScreen(),
      [weak](const platform::Json& root, const std::optional<std::string>&, std::int32_t) {
        auto self = weak.lock();
        // If the delegate is gone, or the root is not a non-empty list whose first row is an
        // object, the reply is dropped and `dl_url` and `is_compel` are left untouched.
        if (!self || !root.is_array() || root.empty() || !root.front().is_object()) return;
        const platform::Json& newest = root.front();
        auto versionCode = textOf(newest, "version_code");
        self->dl_url = textOf(newest, "dl_url").value_or("");
        auto compel = newest.find("is_compel");
        // A missing `is_compel` counts as 0, meaning the update is not forced.
        self->is_compel = compel == newest.end() ? 0 : platform::jsonIntValue(*compel);
        // Only an exact string match with the running version skips the prompt. Any other value
        // prompts, and so does an unset code. `dl_url` and `is_compel` are stored before this
        // point, so `alew1` can read `is_compel`.
        if (versionCode == platform::Application::shared().versionString()) return;
        self->alew1(textOf(newest, "upgrade_prompt").value_or(""));
      },
      [](const platform::Json&, const std::optional<std::string>&, std::int32_t) {}, [] {});
}

void AppDelegate::alew1(const std::string& prompt) {
  std::shared_ptr<platform::AlertView> alert;
  // A forced update gets a single confirm button and no cancel; otherwise a cancel button sits
  // beside confirm.
  if (is_compel != 0) {
    alert = std::make_shared<platform::AlertView>("提示", prompt, weak_from_this(), std::nullopt,
                                                  std::vector<std::string>{"确认"});
  } else {
    alert = std::make_shared<platform::AlertView>("提示", prompt, weak_from_this(), "取消",
                                                  std::vector<std::string>{"确定"});
  }
  // Both kinds of alert carry `kTagVersion`, which marks them as the version alert to the delegate
  // they report to.
  alert->setTag(kTagVersion);
  alert->show();
}

void AppDelegate::initShark() {
  using platform::SharePlatform::qq;
  using platform::SharePlatform::weChat;
  // Registers WeChat and QQ only. The filter accepts just those two types, and the settings
  // callback fills each one's keys while leaving the settings of any other type untouched.
  platform::ShareKit::shared().registerApp(
      kitkeys::kShareAppKey, {weChat, qq}, [](int type) { return type == weChat || type == qq; },
      [](int type, platform::SharePlatformSettings& settings) {
        if (type == weChat) {
          settings["appId"] = kitkeys::kWeChatAppId;
          settings["appSecret"] = kitkeys::kWeChatAppSecret;
        } else if (type == qq) {
          settings["appId"] = kitkeys::kQQAppId;
          settings["appKey"] = kitkeys::kQQAppKey;
          settings["authType"] = "both";
        }
      });
}
