#pragma once
// The social share kit as the app sees it at launch: registered once with its app key
// and the platforms it shares to. While registering it asks the app, platform by
// platform, to connect the platform's library and to give the platform's settings
// (app id, key or secret, authorization type). The share sheet is ShareSheet.h.
//
// Headless, the kit records the registration: the key, the platforms in order, which
// libraries were connected and the settings each platform was given; it also keeps
// the sheet that is open, records every share handed to a platform, and lets a test
// choose the error a failed share reports.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The kit's platform types.
namespace SharePlatform {
constexpr int mail = 18;
constexpr int sms = 19;
constexpr int weChat = 997;
constexpr int qq = 998;
}  // namespace SharePlatform

// The name a person reads for a platform on the sheet ("微信", "QQ", "邮件", "短信").
std::string sharePlatformName(int platformType);

// A share's progress, in the kit's numbering.
enum class ShareState { begin = 0, success = 1, fail = 2, cancel = 3 };

struct ShareError {
  int code = 0;
  std::string description;
};

// What a share hands over. contentType 0 lets the kit choose the kind of content.
struct ShareParams {
  std::string text;
  std::vector<std::string> images;  // picture names
  std::string url;
  std::string title;
  int contentType = 0;
};

// One share handed to a platform.
struct ShareRecord {
  int platformType = 0;
  ShareParams params;
};

// One platform's settings, by name ("appId", "appSecret", "appKey", "authType").
using SharePlatformSettings = std::map<std::string, std::string>;

class ShareKit {
 public:
  static ShareKit& shared();

  ShareKit() = default;
  ShareKit(const ShareKit&) = delete;
  ShareKit& operator=(const ShareKit&) = delete;

  // Registers the app: for each active platform in order, `connect` is asked to
  // connect the platform's library (it answers whether it did) and `configure` to fill
  // the platform's settings. Both run on the calling thread before this returns.
  void registerApp(const std::string& appKey, const std::vector<int>& activePlatforms,
                   const std::function<bool(int platformType)>& connect,
                   const std::function<void(int platformType, SharePlatformSettings& settings)>& configure);

  // What a test reads.
  std::optional<std::string> appKey() const;
  std::vector<int> activePlatforms() const;
  std::vector<int> connectedPlatforms() const;
  std::optional<SharePlatformSettings> settings(int platformType) const;
  // The shares handed to a platform, oldest first.
  std::vector<ShareRecord> shares() const;
  // Forgets the registration, the shares, the scripted error and the open sheet.
  void reset();

  // What a test scripts: the error the next failed shares report (until set again).
  void scriptFailure(ShareError error);
  ShareError failure() const;

  // The sheet's side: records a share, and holds the open sheet (one at a time; a new
  // one lets the old one go) until it has reported its outcome.
  void recordShare(ShareRecord record);
  void holdOpenSheet(std::shared_ptr<void> sheet);
  void releaseOpenSheet(const void* sheet);

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> appKey_;
  std::vector<int> platforms_;
  std::vector<int> connected_;
  std::map<int, SharePlatformSettings> settings_;
  std::vector<ShareRecord> shares_;
  ShareError failure_{kDefaultFailureCode, kDefaultFailureDescription};
  std::shared_ptr<void> openSheet_;

 public:
  static constexpr int kDefaultFailureCode = 208;
  static constexpr const char* kDefaultFailureDescription = "分享内容发送失败";
};

}  // namespace platform
