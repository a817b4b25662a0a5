#include "controllers/KeyboardManager.h"

namespace platform {

KeyboardManager& KeyboardManager::shared() {
  static KeyboardManager manager;
  return manager;
}

}  // namespace platform
