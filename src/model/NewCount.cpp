#include "model/NewCount.h"

#include "core/IntValue.h"

NewCount& NewCount::share() {
  static NewCount counter;
  return counter;
}

int NewCount::intValue() const { return platform::intValue(sumcolumn.value_or("")); }
