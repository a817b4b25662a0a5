#pragma once
// The number of unread notices. The one process-wide counter behind the class hub's
// notices badge is share(); the same record is also the row of the unread-count reply.
// Nothing saves it: it starts unset at every launch, and is unset again at every road
// back to the sign-in screen, so that no account sees another's count. User-interface
// thread only.

#include "model/FieldList.h"

struct NewCount {
  model::Text sumcolumn;  // decimal text
  // Which sign-in the counter serves now (no field of the reply): forget() moves it on. A
  // request for the count notes it when asked and hands it to set().
  unsigned signInTurn = 0;

  static constexpr auto fields = model::fieldList<NewCount>({
      {"sumcolumn", &NewCount::sumcolumn},
  });

  // The shared counter, made on first use; it lives as long as the process.
  static NewCount& share();

  // The account signed in went: its count is no other account's, so the counter reads
  // unset until the next account's hub has its own, and a count asked for before now
  // is dropped when it comes.
  void forget();

  // The server's count, asked for in `askedIn`: dropped when an account has gone since.
  void set(unsigned askedIn, model::Text count);

  // sumcolumn's leading number as the phone reads it (core/IntValue.h); 0 when unset.
  int intValue() const;

  // The server accepted a notice as read: one fewer unread when the notice was unread
  // before, never below 0 (a notice read twice, or a count that a later reload will
  // set anyway, must not push the badge out of step).
  void noticeRead(bool wasUnread);
};
