#pragma once
// The social share kit as the app sees it at launch: registered once with its app key
// and the platforms it shares to. While registering it asks the app, platform by
// platform, to connect the platform's library and to give the platform's settings
// (app id, key or secret, authorization type). The share sheet itself comes with the
// screens that share.
//
// Headless, the kit records the registration: the key, the platforms in order, which
// libraries were connected and the settings each platform was given.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The kit's platform types.
namespace SharePlatform {
constexpr int weChat = 997;
constexpr int qq = 998;
}  // namespace SharePlatform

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
  void reset();

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> appKey_;
  std::vector<int> platforms_;
  std::vector<int> connected_;
  std::map<int, SharePlatformSettings> settings_;
};

}  // namespace platform
