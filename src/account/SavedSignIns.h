#pragma once
// The saved sign-ins after a successful sign-in on the sign-in screen: at most six,
// the latest sign-in first. A number already saved takes the new password and role,
// keeps its reply text and swaps places with row 0; a new number goes in at the
// front and pushes the sixth row out.

#include <cstddef>

#include "model/Store.h"
#include "model/TRLogin.h"

namespace account {

inline constexpr std::size_t kMaxSavedSignIns = 6;

// Rewrites the saved sign-ins for `signedIn` (its phone, pass and roleType as sent,
// its dict the reply's text) and saves them in one transaction. False when the store
// failed; the rows are then as they were.
bool rememberSignIn(model::Store& store, const TRLogin& signedIn);

}  // namespace account
