#pragma once
// One day's recipe (rows of "Recipe_getRecipeList.do"): the day and its five meal texts.

#include "model/FieldList.h"

struct BabyLists {
  model::Text recipe_date;  // shown as the server writes it
  model::Text breakfast_content;
  model::Text breakfast_after_content;
  model::Text lunch_content;
  model::Text lunch_after_content;
  model::Text dinner_suggestion;

  static constexpr auto fields = model::fieldList<BabyLists>({
      {"recipe_date", &BabyLists::recipe_date},
      {"breakfast_content", &BabyLists::breakfast_content},
      {"breakfast_after_content", &BabyLists::breakfast_after_content},
      {"lunch_content", &BabyLists::lunch_content},
      {"lunch_after_content", &BabyLists::lunch_after_content},
      {"dinner_suggestion", &BabyLists::dinner_suggestion},
  });

  // The five meal texts in the order the row shows them.
  static constexpr model::Text BabyLists::*kMeals[] = {
      &BabyLists::breakfast_content, &BabyLists::breakfast_after_content, &BabyLists::lunch_content,
      &BabyLists::lunch_after_content, &BabyLists::dinner_suggestion};

  // The height of the row that shows this day: the five meal texts wrapped in the
  // 15-point system font across the screen less 45 points, 5 points apart, with 40
  // points above the first (the date line) and 10 below the last.
  double getHeight() const;
  // The wrapped height of one meal text.
  static double mealHeight(const model::Text& text);
};
