/*
 * Rebuilds the whole saved sign-in list in memory from the store, then writes it back in one
 * replaceAll. The first findFirst only decides which branch runs; refreshKnown then looks the
 * number up again in the loaded rows.
 */
#include "account/SavedSignIns.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace account {

namespace {

// A known number's row takes what was sent and trades places with row 0.
void refreshKnown(std::vector<TRLogin>& rows, const std::string& knownPhone, const TRLogin& signedIn) {
  // Takes the first row with the matching phone. The rows are swapped, not rotated: [A,B,C]
  // signing in as C gives [C,B,A]. The row's pk and dict stay as stored.
  auto known = std::find_if(rows.begin(), rows.end(), [&](const TRLogin& row) { return row.phone == knownPhone; });
  if (known == rows.end()) return;
  known->phone = signedIn.phone;
  known->pass = signedIn.pass;
  known->roleType = signedIn.roleType;
  std::iter_swap(rows.begin(), known);
}

}  // namespace

bool rememberSignIn(model::Store& store, const TRLogin& signedIn) {
  const std::string phone = signedIn.phone.value_or("");
  const std::optional<TRLogin> known = store.findFirst<TRLogin>("WHERE phone = ?", {phone});
  std::vector<TRLogin> rows = store.findAll<TRLogin>();

  if (known) {
    refreshKnown(rows, known->phone.value_or(""), signedIn);
  } else {
    // Six stored rows are cut to five before the new one goes in front, which gives six again.
    if (rows.size() >= kMaxSavedSignIns) rows.resize(kMaxSavedSignIns - 1);
    TRLogin fresh = signedIn;
    fresh.pk = 0;
    rows.insert(rows.begin(), std::move(fresh));
  }
  // Caps a list that the store already held at more than six rows when the number was known.
  if (rows.size() > kMaxSavedSignIns) rows.resize(kMaxSavedSignIns);
  return store.replaceAll(rows);
}

}  // namespace account
