/*
 * A process-wide map manager that records each start and plays scripted states to a weakly held
 * listener; one mutex guards all of its state.
 */
#include "kits/MapKit.h"

namespace platform {

MapKit& MapKit::shared() {
  static MapKit kit;
  return kit;
}

// The key and the count are recorded even when the start fails, so a test can see a failed start.
bool MapKit::start(const std::string& key, std::weak_ptr<MapGeneralListener> listener) {
  std::lock_guard lock(mutex_);
  key_ = key;
  ++starts_;
  listener_ = std::move(listener);
  return startSucceeds_ && !key.empty();
}

std::optional<std::string> MapKit::startedKey() const {
  std::lock_guard lock(mutex_);
  return key_;
}

int MapKit::startCount() const {
  std::lock_guard lock(mutex_);
  return starts_;
}

// Becomes false once the listener's owner releases it.
bool MapKit::hasListener() const { return listener() != nullptr; }

void MapKit::scriptStart(bool succeeds) {
  std::lock_guard lock(mutex_);
  startSucceeds_ = succeeds;
}

std::shared_ptr<MapGeneralListener> MapKit::listener() const {
  std::lock_guard lock(mutex_);
  return listener_.lock();
}

// The mutex is released before the callback, so the listener may call back into the kit.
void MapKit::reportNetworkState(int error) {
  if (auto l = listener()) l->onGetNetworkState(error);
}

void MapKit::reportPermissionState(int error) {
  if (auto l = listener()) l->onGetPermissionState(error);
}

void MapKit::reset() {
  std::lock_guard lock(mutex_);
  key_.reset();
  starts_ = 0;
  listener_.reset();
  startSucceeds_ = true;
}

}  // namespace platform
