#pragma once
// An action sheet that carries the index of what it acts on.

#include "controllers/ActionSheet.h"

class WFActionSheet : public platform::ActionSheet {
 public:
  using platform::ActionSheet::ActionSheet;

  int actionIndex = 0;
};
