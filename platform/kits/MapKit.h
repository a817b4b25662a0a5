#pragma once
// The map kit as the app sees it at launch: its manager is started once with the
// access key and a general listener, which hears the kit's network and permission
// states (0 meaning success). The map views themselves come with the screens that
// show a map.
//
// Headless, the kit records the start and lets a test script whether it starts and
// play the two states to the listener.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class MapGeneralListener {
 public:
  virtual ~MapGeneralListener() = default;
  // The kit's network state; 0: fine. Default: nothing.
  virtual void onGetNetworkState(int /*error*/) {}
  // The kit's permission state for the key; 0: granted. Default: nothing.
  virtual void onGetPermissionState(int /*error*/) {}
};

class MapKit {
 public:
  // The one manager of the process.
  static MapKit& shared();

  MapKit() = default;
  MapKit(const MapKit&) = delete;
  MapKit& operator=(const MapKit&) = delete;

  // The app's side. The listener is held weakly. False when the kit does not start
  // (an empty key, or as a test scripted); the key is recorded either way.
  bool start(const std::string& key, std::weak_ptr<MapGeneralListener> listener);

  // What a test reads.
  std::optional<std::string> startedKey() const;
  int startCount() const;
  bool hasListener() const;

  // What a test scripts: whether later starts succeed (they do until set).
  void scriptStart(bool succeeds);
  // Plays a state to the listener, on the calling thread.
  void reportNetworkState(int error);
  void reportPermissionState(int error);
  // Forgets the start, the listener and the script.
  void reset();

 private:
  std::shared_ptr<MapGeneralListener> listener() const;

  mutable std::mutex mutex_;
  std::optional<std::string> key_;
  int starts_ = 0;
  std::weak_ptr<MapGeneralListener> listener_;
  bool startSucceeds_ = true;
};

}  // namespace platform
