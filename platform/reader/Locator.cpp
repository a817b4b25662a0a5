#include "reader/Locator.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace platform::reader {

namespace {

Point middleOf(const Rect& r) { return {r.x() + r.width() / 2, r.y() + r.height() / 2}; }

// Where the locator touches `e`, or none when it does not name it.
std::optional<Point> touchPoint(const Element& e, const Locator& locator) {
  switch (locator.by) {
    case Locator::By::text:
      if (e.kind == ElementKind::hud || e.kind == ElementKind::view) return std::nullopt;
      for (std::size_t i = 0; i < e.texts.size(); ++i) {
        if (e.texts[i] != locator.text) continue;
        return middleOf(e.textRects.size() == e.texts.size() ? e.textRects[i] : e.rect);
      }
      if (e.imageName == locator.text && e.texts.empty()) return middleOf(e.rect);
      return std::nullopt;
    case Locator::By::placeholder:
      if ((e.kind == ElementKind::field || e.kind == ElementKind::textView) && e.placeholder == locator.text) {
        return middleOf(e.rect);
      }
      return std::nullopt;
    case Locator::By::tag:
      if (e.view && e.view->tag() == locator.tag) return middleOf(e.rect);
      return std::nullopt;
    case Locator::By::testId:
      if (e.view && e.view->testId() == locator.text) return middleOf(e.rect);
      return std::nullopt;
  }
  return std::nullopt;
}

using Visit = std::function<Match(const Element&)>;

// `e`, then its children, depth first; the first match wins.
Match search(const Element& e, const Visit& visit) {
  if (auto m = visit(e)) return m;
  for (const auto& child : e.children) {
    if (auto m = search(child, visit)) return m;
  }
  return {};
}

// The screen in the order a search goes: the popups, the front-most first, then the
// other elements in reading order.
Match searchScreen(const ScreenReading& reading, const Visit& visit) {
  const auto& elements = reading.elements;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->kind != ElementKind::popup) continue;
    if (auto m = search(*it, visit)) return m;
  }
  for (const auto& e : elements) {
    if (e.kind == ElementKind::popup) continue;
    if (auto m = search(e, visit)) return m;
  }
  return {};
}

bool isInput(const Element& e) { return e.kind == ElementKind::field || e.kind == ElementKind::textView; }

Match firstInput(const Element& e) {
  return search(e, [](const Element& part) { return isInput(part) ? Match{&part, middleOf(part.rect)} : Match{}; });
}

}  // namespace

Locator Locator::parse(const std::string& written, By plain) {
  if (written.size() > 1 && written.front() == '#') {
    std::string_view rest(written);
    rest.remove_prefix(1);
    int tag = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), tag);
    if (error == std::errc() && end == rest.data() + rest.size()) return withTag(tag);
    return withTestId(std::string(rest));
  }
  return {plain, written, 0};
}

std::string Locator::describe() const {
  switch (by) {
    case By::text:
      return "\"" + text + "\"";
    case By::placeholder:
      return "placeholder \"" + text + "\"";
    case By::tag:
      return "#" + std::to_string(tag);
    case By::testId:
      return "#" + text;
  }
  return text;
}

Match find(const ScreenReading& reading, const Locator& locator, const std::function<bool(const Element&)>& accept) {
  auto visit = [&](const Element& e) -> Match {
    if (accept && !accept(e)) return {};
    if (auto p = touchPoint(e, locator)) return {&e, *p};
    return {};
  };
  if (auto m = searchScreen(reading, visit)) return m;
  if (locator.by == Locator::By::tag || locator.by == Locator::By::testId) {
    for (const auto& e : reading.taggedViews) {
      if (auto m = search(e, visit)) return m;
    }
  }
  return {};
}

Match findField(const ScreenReading& reading, const std::string& name) {
  auto byPlaceholder = [&](const Element& e) {
    return isInput(e) && e.placeholder == name ? Match{&e, middleOf(e.rect)} : Match{};
  };
  auto byText = [&](const Element& e) {
    return isInput(e) && !e.value.empty() && e.value == name ? Match{&e, middleOf(e.rect)} : Match{};
  };
  auto byRowLabel = [&](const Element& e) {
    if (e.kind != ElementKind::row && e.kind != ElementKind::cell) return Match{};
    if (std::find(e.texts.begin(), e.texts.end(), name) == e.texts.end()) return Match{};
    return firstInput(e);
  };
  for (const Visit& visit : {Visit(byPlaceholder), Visit(byText), Visit(byRowLabel)}) {
    if (auto m = searchScreen(reading, visit)) return m;
  }
  return {};
}

}  // namespace platform::reader
