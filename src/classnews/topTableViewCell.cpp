/*
 * Builds a recipe day cell: an orange dot, a date label and five multi-line meal labels, which the
 * content view owns and the cell holds weakly. setVirWithBabyList sets the date, then stacks the
 * meal labels below it, each as tall as BabyLists::mealHeight gives for its text and 5 points
 * apart.
 */
#include "classnews/topTableViewCell.h"

#include <array>

#include "controllers/Screen.h"
#include "ui/Palette.h"

namespace {

constexpr double kDotX = 15;
constexpr double kDotY = 22;
constexpr double kDotSide = 5;
// Text starts 10 points past the dot: 15 + 5 + 10 = 30.
constexpr double kTextX = kDotX + kDotSide + 10;
constexpr double kDateY = 15;
constexpr double kDateHeight = 20;
constexpr double kGap = 5;
constexpr double kMealSideMargins = 45;
constexpr int kMealFontSize = 15;

}  // namespace

topTableViewCell::topTableViewCell() : platform::TableViewCell(platform::TableViewCellStyle::standard, kIdentifier) {
  initUI();
}

void topTableViewCell::initUI() {
  const double W = platform::Screen::main().width();
  auto dot = std::make_shared<platform::ImageView>(platform::Rect{kDotX, kDotY, kDotSide, kDotSide});
  dot->setBackgroundColor(kBrandOrange);
  dot->setCornerRadius(kDotSide / 2);
  dot->setClipsToBounds(true);
  contentView()->addSubview(dot);

  auto date = std::make_shared<platform::Label>(
      platform::Rect{kTextX, kDateY, W - (kDotX + kDotSide) - kDotX, kDateHeight});
  date->setTextColor(kBrandOrange);
  date->setText("2015-11-24 星期一");
  contentView()->addSubview(date);
  timeLabel = date;

  // The meal labels get no frame here; setVirWithBabyList places and sizes them.
  std::array<std::weak_ptr<platform::Label>*, 5> meals = {&moringLabel, &leaveLabel, &lanchLabel, &lanchsLabel,
                                                          &eventLabel};
  for (auto* slot : meals) {
    auto meal = std::make_shared<platform::Label>();
    meal->setNumberOfLines(0);
    meal->setTextColor(platform::Color::lightGray());
    meal->setFont(platform::Font::system(kMealFontSize));
    contentView()->addSubview(meal);
    *slot = meal;
  }
}

void topTableViewCell::setVirWithBabyList(const BabyLists& day) {
  const double W = platform::Screen::main().width();
  auto date = timeLabel.lock();
  // Once the date label is gone, nothing in the cell is updated.
  if (!date) return;
  date->setText(day.recipe_date.value_or(""));

  const std::array<std::weak_ptr<platform::Label>*, 5> meals = {&moringLabel, &leaveLabel, &lanchLabel,
                                                                &lanchsLabel, &eventLabel};
  // The first meal starts 5 below the date: 15 + 20 + 5 = 40.
  double y = date->frame().maxY() + kGap;
  for (std::size_t i = 0; i < meals.size(); ++i) {
    auto meal = meals[i]->lock();
    if (!meal) continue;
    // kMeals gives the day field for each label, in the same order as meals.
    const model::Text& text = day.*BabyLists::kMeals[i];
    // Width W − 45 from the date's x of 30 leaves 15 points on the right.
    meal->setFrame({date->frame().x(), y, W - kMealSideMargins, BabyLists::mealHeight(text)});
    meal->setText(text.value_or(""));
    // The next label starts 5 below this one; a label that is gone is skipped and leaves no gap.
    y = meal->frame().maxY() + kGap;
  }
}
