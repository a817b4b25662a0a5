#pragma once
// The share kit's sheet. showShareSheet opens it over a view with the platforms to
// offer and the content to hand over, and reports the share's progress to the caller
// on the user-interface thread:
//
// 1. The sheet "分享到" lists the platforms by name (sharePlatformName) in the order
//    given, and "取消". "取消" reports cancel (platform 0).
// 2. A platform chosen reports begin for it, records the share with the kit
//    (ShareKit::shares) and hands over to the platform, which headless is a second
//    sheet titled with the platform's name: "发送" reports success, "发送失败" fail
//    with the kit's scripted error (ShareKit::scriptFailure), "取消" cancel.
//
// A person, the test driver and the console press these like any action sheet. The
// kit holds the sheet while it is open; the caller keeps nothing. No platform at all
// reports fail at once, with the error code 0.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kits/ShareKit.h"
#include "views/View.h"

namespace platform {

using ShareStateHandler = std::function<void(ShareState state, int platformType, const std::optional<ShareError>& error)>;

inline constexpr const char* kShareSheetTitle = "分享到";
inline constexpr const char* kShareSendButton = "发送";
inline constexpr const char* kShareFailButton = "发送失败";
inline constexpr const char* kShareCancelButton = "取消";

void showShareSheet(const std::shared_ptr<View>& view, std::vector<int> platforms, ShareParams params,
                    ShareStateHandler onState);

}  // namespace platform
