/*
 * Implements the unread counter, in which the sign-in turn guards set(). A count asked for in turn
 * 2 but arriving after forget() has moved the turn to 3 is ignored.
 */
#include "model/NewCount.h"

#include <string>
#include <utility>

#include "core/IntValue.h"

NewCount& NewCount::share() {
  static NewCount counter;
  return counter;
}

void NewCount::forget() {
  sumcolumn.reset();
  ++signInTurn;
}

void NewCount::set(unsigned askedIn, model::Text count) {
  if (askedIn == signInTurn) sumcolumn = std::move(count);
}

int NewCount::intValue() const { return platform::intValue(sumcolumn.value_or("")); }

void NewCount::noticeRead(bool wasUnread) {
  const int count = intValue();
  if (wasUnread && count >= 1) sumcolumn = std::to_string(count - 1);
}
