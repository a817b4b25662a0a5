/*
 * Serves the menu list for the signed-in user's own kindergarten, rotating its menus over the
 * school days asked.
 */
#include "Endpoints.h"
#include "SchoolDays.h"

namespace sampleserver {
namespace {

constexpr const char* kMeals[] = {"breakfast_content", "breakfast_after_content", "lunch_content",
                                  "lunch_after_content", "dinner_suggestion"};

}  // namespace

// The kindergarten's menus for the school days asked; its menus take turns, five a
// week, so two weeks in a row differ.
void addRecipeEndpoints(EndpointTable& table, SampleState& state) {
  table.addSignedIn("Recipe_getRecipeList.do", [&state](const Query& query, const Session& session) {
    const std::string kindergarten = textOf(state.userOf(session), "kindergarten_id");
    if (parameter(query, "kindergarten_id") != kindergarten) return refusal("幼儿园不存在");
    std::optional<std::chrono::sys_days> asked;
    // Without recipe_date, asked stays empty and schoolDaysFor picks the days from today; a date
    // that does not parse is refused.
    if (query.count("recipe_date") != 0) {
      asked = parseDay(parameter(query, "recipe_date"));
      if (!asked) return refusal("日期格式不正确");
    }
    std::vector<const Json*> menus;
    for (const Json& menu : state.data.recipes) {
      if (textOf(menu, "kindergarten_id") == kindergarten) menus.push_back(&menu);
    }
    Json rows = Json::array();
    // Returning here when there are no menus keeps the modulo below from dividing by zero.
    if (menus.empty()) return success(std::move(rows));
    for (const auto day : schoolDaysFor(asked, localToday())) {
      // Five turns a week keep consecutive weeks apart: with seven menus, week 10 and weekday key
      // "3" give turn 52, and 52 % 7 picks the fourth menu.
      const long turn = weekNumber(day) * 5 + std::stol(weekdayKey(day)) - 1;
      const Json& menu = *menus[static_cast<std::size_t>(turn) % menus.size()];
      Json row = {{"recipe_date", dayText(day)}};
      for (const char* meal : kMeals) row[meal] = menu.at(meal);
      rows.push_back(std::move(row));
    }
    return success(std::move(rows));
  });
}

}  // namespace sampleserver
