#include "classnews/BabyLists.h"

#include <limits>

#include "controllers/Screen.h"
#include "ui/TextFrame.h"

namespace {

constexpr int kMealFontSize = 15;
constexpr double kSideMargins = 45;
// 40 above the first meal, four gaps of 5 between the five, 10 below the last.
constexpr double kAroundMeals = 40 + 4 * 5 + 10;

}  // namespace

double BabyLists::mealHeight(const model::Text& text) {
  const platform::Size bounds{platform::Screen::main().width() - kSideMargins,
                              static_cast<double>(std::numeric_limits<float>::max())};
  return TextFrame::textStr(text.value_or(""), kMealFontSize, bounds).height;
}

double BabyLists::getHeight() const {
  double height = kAroundMeals;
  for (auto meal : kMeals) height += mealHeight(this->*meal);
  return height;
}
