#pragma once
// The class picker bar of the director's screens: titled with the first class's name
// ("班级" while there is none), it offers the director's classes when tapped, in a list
// dropped under the bar a third of the screen high.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/TRClass.h"
#include "ui/PushView.h"

struct ClassPickerBar {
  static constexpr double kHeight = 44;

  // The bar across `width` at the top; `classId` becomes the first class's id (left
  // as it is when there are no classes).
  static std::shared_ptr<PushView> make(double width, const std::vector<TRClass>& classes,
                                        std::optional<std::string>& classId);
  // The bar was tapped: it offers `classes`.
  static void offer(PushView& bar, const std::vector<TRClass>& classes);
  // The class of the row picked, as the list showed it (the classes may have been
  // reloaded while it was open); none for a row it did not show.
  static const TRClass* picked(const PushView& bar, int row);
};
