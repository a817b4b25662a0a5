#include "reader/Locator.h"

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

// The view an element stands on: its own, or the bar of a bar item, title or tab.
const View* placeOf(const Element& e) {
  if (e.view) return e.view.get();
  return e.bar.get();
}

Match search(const Element& e, const Locator& locator, const std::function<bool(const Element&)>& accept) {
  if (!accept || accept(e)) {
    if (auto p = touchPoint(e, locator)) return {&e, *p};
  }
  for (const auto& child : e.children) {
    if (auto m = search(child, locator, accept)) return m;
  }
  return {};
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

Locator Locator::within(Locator outer) const {
  Locator scoped = *this;
  scoped.scope = std::make_shared<const Locator>(std::move(outer));
  return scoped;
}

std::string Locator::describe() const {
  std::string own;
  switch (by) {
    case By::text:
      own = "\"" + text + "\"";
      break;
    case By::placeholder:
      own = "placeholder \"" + text + "\"";
      break;
    case By::tag:
      own = "#" + std::to_string(tag);
      break;
    case By::testId:
      own = "#" + text;
      break;
  }
  return scope ? own + " within " + scope->describe() : own;
}

std::vector<const Element*> inSearchOrder(const ScreenReading& reading) {
  std::vector<const Element*> order;
  const auto& elements = reading.elements;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->kind == ElementKind::popup) order.push_back(&*it);
  }
  // Section titles come last, so a text they share with a row or the index finds those.
  auto isSectionTitle = [](const Element& e) {
    return e.kind == ElementKind::sectionHeader || e.kind == ElementKind::sectionFooter;
  };
  for (const auto& e : elements) {
    if (e.kind != ElementKind::popup && !isSectionTitle(e)) order.push_back(&e);
  }
  for (const auto& e : elements) {
    if (isSectionTitle(e)) order.push_back(&e);
  }
  return order;
}

Match find(const ScreenReading& reading, const Locator& locator, const std::function<bool(const Element&)>& accept) {
  if (locator.scope) {
    const Match outer = find(reading, *locator.scope);
    const View* scopeView = outer ? placeOf(*outer.element) : nullptr;
    if (scopeView == nullptr) return {};
    Locator inner = locator;
    inner.scope.reset();
    return find(reading, inner, [&](const Element& e) {
      const View* place = placeOf(e);
      return place != nullptr && place->isDescendantOf(*scopeView) && (!accept || accept(e));
    });
  }
  for (const Element* e : inSearchOrder(reading)) {
    if (auto m = search(*e, locator, accept)) return m;
  }
  if (locator.by == Locator::By::tag || locator.by == Locator::By::testId) {
    for (const auto& e : reading.taggedViews) {
      if (auto m = search(e, locator, accept)) return m;
    }
  }
  return {};
}

}  // namespace platform::reader
