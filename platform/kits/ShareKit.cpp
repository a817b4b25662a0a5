#include "kits/ShareKit.h"

namespace platform {

ShareKit& ShareKit::shared() {
  static ShareKit kit;
  return kit;
}

void ShareKit::registerApp(const std::string& appKey, const std::vector<int>& activePlatforms,
                           const std::function<bool(int platformType)>& connect,
                           const std::function<void(int platformType, SharePlatformSettings& settings)>& configure) {
  std::vector<int> connected;
  std::map<int, SharePlatformSettings> settings;
  for (int type : activePlatforms) {
    if (connect && connect(type)) connected.push_back(type);
    SharePlatformSettings platformSettings;
    if (configure) configure(type, platformSettings);
    settings[type] = std::move(platformSettings);
  }
  std::lock_guard lock(mutex_);
  appKey_ = appKey;
  platforms_ = activePlatforms;
  connected_ = std::move(connected);
  settings_ = std::move(settings);
}

std::optional<std::string> ShareKit::appKey() const {
  std::lock_guard lock(mutex_);
  return appKey_;
}

std::vector<int> ShareKit::activePlatforms() const {
  std::lock_guard lock(mutex_);
  return platforms_;
}

std::vector<int> ShareKit::connectedPlatforms() const {
  std::lock_guard lock(mutex_);
  return connected_;
}

std::optional<SharePlatformSettings> ShareKit::settings(int platformType) const {
  std::lock_guard lock(mutex_);
  auto it = settings_.find(platformType);
  if (it == settings_.end()) return std::nullopt;
  return it->second;
}

void ShareKit::reset() {
  std::lock_guard lock(mutex_);
  appKey_.reset();
  platforms_.clear();
  connected_.clear();
  settings_.clear();
}

}  // namespace platform
