/*
 * Holds one evaluation label row; unlike stored records it declares no tableName and no pk.
 */
#pragma once
// An evaluation label (rows of "Growth_getEvaluateLabelList.do").

#include "model/FieldList.h"

struct TRLabel {
  model::Text label_id;
  model::Text label_name;
  model::Text sn;

  static constexpr auto fields = model::fieldList<TRLabel>({
      {"label_id", &TRLabel::label_id},
      {"label_name", &TRLabel::label_name},
      {"sn", &TRLabel::sn},
  });
};
