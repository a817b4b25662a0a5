#pragma once
// Leaving the instant-messaging kit on every road back to the sign-in screen (sign-out,
// a changed phone, an expired session), in the kit's order: disconnect, disconnect
// keeping push delivery, log out.

#include "kits/IMKit.h"

inline void signOutOfInstantMessaging() {
  auto& kit = platform::IMKit::shared();
  kit.disconnect();
  kit.disconnect(true);
  kit.logout();
}
