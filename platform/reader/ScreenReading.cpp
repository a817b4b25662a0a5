/*
 * Answers the questions a test asks most often of a ScreenReading by scanning its elements. Most
 * accessors take the first top-level element of a kind, while rows and texts walk children
 * depth-first. Row and title texts are joined with " | ", and the slider and degree formatters
 * give the fixed number forms the model prints.
 */
#include "reader/ScreenReading.h"

#include <algorithm>
#include <cstdio>

namespace platform::reader {

namespace {

// A bar item or tab reads as its first text; with none, its image's name, else an empty string.
std::string itemText(const Element& e) {
  if (!e.texts.empty()) return e.texts.front();
  return e.imageName.value_or("");
}

void collectTexts(const Element& e, std::vector<std::string>& out) {
  out.insert(out.end(), e.texts.begin(), e.texts.end());
  for (const auto& child : e.children) collectTexts(child, out);
}

// Empty titles and messages add nothing, but every button text is kept, even an empty one.
void collectAlertTexts(const std::optional<AlertReading>& alert, std::vector<std::string>& out) {
  if (!alert) return;
  if (!alert->title.empty()) out.push_back(alert->title);
  if (!alert->message.empty()) out.push_back(alert->message);
  out.insert(out.end(), alert->buttons.begin(), alert->buttons.end());
}

// Only an empty result skips the separator, so {"a", "b"} gives "a | b", and a leading empty text
// adds nothing.
std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) out += (out.empty() ? "" : " | ") + t;
  return out;
}

// The rows (and with `withSections` the section titles) inside `list`, or anywhere when none.
void collectRows(const std::vector<Element>& elements, const View* list, bool withSections,
                 std::vector<std::string>& out) {
  for (const auto& e : elements) {
    // Only rows are filtered by `list`, not section titles. With no list every row counts, and an
    // element without a view never lies inside one. Children are searched whatever the parent's
    // kind, so rows inside popups are found too.
    const bool inside = list == nullptr || (e.view && e.view->isDescendantOf(*list));
    if (e.kind == ElementKind::row && inside) out.push_back(joined(e.texts));
    if (withSections && e.kind == ElementKind::sectionHeader) out.push_back("section: " + joined(e.texts));
    if (withSections && e.kind == ElementKind::sectionFooter) out.push_back("footer: " + joined(e.texts));
    collectRows(e.children, list, withSections, out);
  }
}

}  // namespace

std::optional<std::string> ScreenReading::title() const {
  for (const auto& e : elements) {
    if (e.kind == ElementKind::barTitle) return joined(e.texts);
  }
  return std::nullopt;
}

std::vector<std::string> ScreenReading::barItems(BarSide side) const {
  std::vector<std::string> out;
  for (const auto& e : elements) {
    if (e.kind == ElementKind::barItem && e.side == side) out.push_back(itemText(e));
  }
  return out;
}

std::optional<HUDReading> ScreenReading::hud() const {
  for (const auto& e : elements) {
    // Only the first HUD is reported, with its first text or an empty one.
    if (e.kind == ElementKind::hud) return HUDReading{e.hudMode, e.texts.empty() ? "" : e.texts.front()};
  }
  return std::nullopt;
}

std::string degreesText(double latitude, double longitude) {
  char text[64];
  // %f prints six decimals, so 31.1753 reads "31.175300".
  std::snprintf(text, sizeof text, "%f, %f", latitude, longitude);
  return text;
}

namespace {

std::string sliderNumber(double number) {
  char text[64];
  // Rounds to one decimal, then drops a whole number's ".0": 12.34 gives "12.3" and 5.0 gives "5".
  // -0.04 prints "-0.0", which is trimmed to "-0" and then read as "0".
  std::snprintf(text, sizeof text, "%.1f", number);
  std::string out = text;
  if (out.ends_with(".0")) out.resize(out.size() - 2);
  return out == "-0" ? "0" : out;
}

}  // namespace

std::string sliderText(double value, double minimum, double maximum) {
  return sliderNumber(value) + " of " + sliderNumber(minimum) + "–" + sliderNumber(maximum);
}

std::optional<MapReading> ScreenReading::map() const {
  for (const auto& e : elements) {
    // Only top-level elements are searched, and a map element without map data still ends the
    // search with none.
    if (e.kind == ElementKind::map) return e.map;
  }
  return std::nullopt;
}

std::optional<PlayerReading> ScreenReading::player() const {
  for (const auto& e : elements) {
    if (e.kind == ElementKind::player) return e.player;
  }
  return std::nullopt;
}

std::vector<TabReading> ScreenReading::tabs() const {
  std::vector<TabReading> out;
  for (const auto& e : elements) {
    if (e.kind == ElementKind::tab) out.push_back({itemText(e), e.badge, e.selected});
  }
  return out;
}

std::vector<std::string> ScreenReading::rows() const {
  std::vector<std::string> out;
  collectRows(elements, nullptr, false, out);
  return out;
}

std::vector<std::string> ScreenReading::rowsWithin(const View& list) const {
  std::vector<std::string> out;
  collectRows(elements, &list, false, out);
  return out;
}

std::vector<std::string> ScreenReading::rowsWithSections() const {
  std::vector<std::string> out;
  collectRows(elements, nullptr, true, out);
  return out;
}

std::vector<std::string> ScreenReading::indexTitles() const {
  for (const auto& e : elements) {
    if (e.kind == ElementKind::sectionIndex) return e.texts;
  }
  return {};
}

std::vector<std::string> ScreenReading::texts() const {
  std::vector<std::string> out;
  for (const auto& e : elements) {
    // Only a top-level element's covered flag is checked; its children are read along with it.
    if (!e.covered) collectTexts(e, out);
  }
  collectAlertTexts(sheet, out);
  collectAlertTexts(alert, out);
  return out;
}

bool ScreenReading::shows(const std::string& text) const {
  auto all = texts();
  // A substring test: an empty `text` matches whenever any text is read at all.
  return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

}  // namespace platform::reader
