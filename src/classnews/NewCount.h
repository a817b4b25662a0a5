#pragma once
// The number of unread notices. The one process-wide counter behind the class hub's
// notices badge is share(); the same record is also the row of the unread-count reply.
// Nothing saves it: it starts unset at every launch. User-interface thread only.

#include "model/FieldList.h"

struct NewCount {
  model::Text sumcolumn;  // decimal text

  static constexpr auto fields = model::fieldList<NewCount>({
      {"sumcolumn", &NewCount::sumcolumn},
  });

  // The shared counter, made on first use; it lives as long as the process.
  static NewCount& share();

  // The leading decimal number of sumcolumn (after blanks, with an optional sign),
  // held within int; 0 when it has none or is unset, so "abc" reads as 0.
  int intValue() const;
};
