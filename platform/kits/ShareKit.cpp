/*
 * Keeps the share kit's registration and test state behind one mutex in a single process-wide
 * instance. registerApp builds the platform lists and settings before locking, then swaps them in
 * whole. Each getter locks and returns a copy. The sheet side records shares and holds one open
 * sheet. Each path that lets a sheet go leaves it in a local or parameter that is destroyed only
 * after the lock is released.
 */
#include "kits/ShareKit.h"

namespace platform {

std::string sharePlatformName(int platformType) {
  switch (platformType) {
    case SharePlatform::weChat:
      return "微信";
    case SharePlatform::qq:
      return "QQ";
    case SharePlatform::mail:
      return "邮件";
    case SharePlatform::sms:
      return "短信";
    default:
      // Any other type gets the generic prefix followed by its number, so type 5 reads as that
      // prefix and then 5.
      return "平台" + std::to_string(platformType);
  }
}

ShareKit& ShareKit::shared() {
  static ShareKit kit;
  return kit;
}

void ShareKit::registerApp(const std::string& appKey, const std::vector<int>& activePlatforms,
                           const std::function<bool(int platformType)>& connect,
                           const std::function<void(int platformType, SharePlatformSettings& settings)>& configure) {
  std::vector<int> connected;
  std::map<int, SharePlatformSettings> settings;
  // The callbacks run before the lock is taken, so they may call the kit's getters without
  // deadlocking on the non-recursive mutex. Every active type gets a settings entry, whether
  // connected or not. A duplicated type is kept twice in the lists, and its later settings replace
  // the earlier ones.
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

std::vector<ShareRecord> ShareKit::shares() const {
  std::lock_guard lock(mutex_);
  return shares_;
}

void ShareKit::reset() {
  std::shared_ptr<void> sheet;
  {
    std::lock_guard lock(mutex_);
    appKey_.reset();
    platforms_.clear();
    connected_.clear();
    settings_.clear();
    shares_.clear();
    failure_ = {kDefaultFailureCode, kDefaultFailureDescription};
    sheet = std::move(openSheet_);
  }
}

void ShareKit::scriptFailure(ShareError error) {
  std::lock_guard lock(mutex_);
  failure_ = std::move(error);
}

ShareError ShareKit::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

void ShareKit::recordShare(ShareRecord record) {
  std::lock_guard lock(mutex_);
  shares_.push_back(std::move(record));
}

void ShareKit::holdOpenSheet(std::shared_ptr<void> sheet) {
  std::lock_guard lock(mutex_);
  std::swap(openSheet_, sheet);
}

void ShareKit::releaseOpenSheet(const void* sheet) {
  std::shared_ptr<void> released;
  std::lock_guard lock(mutex_);
  if (openSheet_.get() == sheet) released = std::move(openSheet_);
}

}  // namespace platform
