#include "reader/Locator.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/TrimSpaces.h"

namespace platform::reader {

namespace {

// Texts match with the spaces around them trimmed, as a person reads them.
bool sameText(const std::string& shown, const std::string& named) { return trimSpaces(shown) == trimSpaces(named); }

Point middleOf(const Rect& r) { return {r.x() + r.width() / 2, r.y() + r.height() / 2}; }

// The part of `e` the locator names (a text, a link, or the element), where it stands
// whole; none when the locator does not name `e`.
std::optional<Rect> namedPart(const Element& e, const Locator& locator) {
  switch (locator.by) {
    case Locator::By::text:
      if (e.kind == ElementKind::hud || e.kind == ElementKind::view) return std::nullopt;
      for (std::size_t i = 0; i < e.texts.size(); ++i) {
        const bool plain = i < e.plainTexts.size() && sameText(e.plainTexts[i], locator.text);
        if (!sameText(e.texts[i], locator.text) && !plain) continue;
        return e.textRects.size() == e.texts.size() ? e.textRects[i] : e.rect;
      }
      for (const auto& link : e.links) {
        if (sameText(link.text, locator.text)) return link.rect;
      }
      if (e.imageName && sameText(*e.imageName, locator.text) && e.texts.empty()) return e.rect;
      for (const auto& picture : e.pictures) {
        if (sameText(picture.name, locator.text)) return picture.rect;
      }
      return std::nullopt;
    case Locator::By::placeholder:
      if ((e.kind == ElementKind::field || e.kind == ElementKind::textView) && e.placeholder &&
          sameText(*e.placeholder, locator.text)) {
        return e.rect;
      }
      return std::nullopt;
    case Locator::By::tag:
      if (e.view && e.view->tag() == locator.tag) return e.rect;
      return std::nullopt;
    case Locator::By::testId:
      if (e.view && e.view->testId() == locator.text) return e.rect;
      return std::nullopt;
  }
  return std::nullopt;
}

// Where the locator touches `e`: the middle of the part it names that is in sight, or
// of that part where it stands when none of it is; none when it does not name `e`.
std::optional<Match> touch(const Element& e, const Locator& locator) {
  auto part = namedPart(e, locator);
  if (!part) return std::nullopt;
  const Rect inSight = part->intersection(e.rect);
  return Match{&e, &e, middleOf(inSight.isEmpty() ? *part : inSight), inSight};
}

// The view an element stands on: its own, or the bar of a bar item, title or tab.
const View* placeOf(const Element& e) {
  if (e.view) return e.view.get();
  return e.bar.get();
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

Match heldBy(Match m, const Element& holder) {
  m.holder = &holder;
  return m;
}

// The screen in the order a search goes (inSearchOrder), each element before its children.
Match searchScreen(const ScreenReading& reading, const Visit& visit) {
  for (const Element* e : inSearchOrder(reading)) {
    if (auto m = search(*e, visit)) return heldBy(m, *e);
  }
  return {};
}

// Every match under `e`: `e` itself, else those among its children.
void searchAll(const Element& e, const Element& holder, const Visit& visit, std::vector<Match>& out) {
  if (auto m = visit(e)) {
    out.push_back(heldBy(m, holder));
    return;
  }
  for (const auto& child : e.children) searchAll(child, holder, visit, out);
}

bool isInput(const Element& e) { return e.kind == ElementKind::field || e.kind == ElementKind::textView; }

Match firstInput(const Element& e) {
  return search(e, [](const Element& part) { return isInput(part) ? Match{&part, &part, middleOf(part.rect), part.rect} : Match{}; });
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
  if (nth > 0) own += " number " + std::to_string(nth);
  return scope ? own + " within " + scope->describe() : own;
}

std::vector<const Element*> inSearchOrder(const ScreenReading& reading) {
  std::vector<const Element*> order;
  const auto& elements = reading.elements;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->kind == ElementKind::popup) order.push_back(&*it);
  }
  // Titles come last, so a text they share with a control, a row or the index finds
  // those: a screen titled as the button that opened a page of it.
  auto isSectionTitle = [](const Element& e) {
    return e.kind == ElementKind::sectionHeader || e.kind == ElementKind::sectionFooter ||
           e.kind == ElementKind::barTitle;
  };
  for (const auto& e : elements) {
    if (e.kind != ElementKind::popup && !isSectionTitle(e)) order.push_back(&e);
  }
  for (const auto& e : elements) {
    if (isSectionTitle(e)) order.push_back(&e);
  }
  return order;
}

namespace {

using Accept = std::function<bool(const Element&)>;

// Whether an element lies inside what `scope` names: its view (or bar) or one of that
// view's descendants; none when the scope names nothing on screen.
std::optional<Accept> insideOf(const ScreenReading& reading, const Locator& scope) {
  const Match outer = find(reading, scope);
  const View* scopeView = outer ? placeOf(*outer.element) : nullptr;
  if (scopeView == nullptr) return std::nullopt;
  return [scopeView](const Element& e) {
    const View* place = placeOf(e);
    return place != nullptr && place->isDescendantOf(*scopeView);
  };
}

// The Nth match in sight, counted from 1.
Match nthInSight(const ScreenReading& reading, const Locator& locator, const std::function<bool(const Element&)>& accept) {
  Locator counted = locator;
  counted.nth = 0;
  auto all = findAllInSight(reading, counted, accept);
  return locator.nth <= all.size() ? all[locator.nth - 1] : Match{};
}

}  // namespace

Match find(const ScreenReading& reading, const Locator& locator, const Accept& accept) {
  if (locator.nth > 0) return nthInSight(reading, locator, accept);
  if (locator.scope) {
    auto inside = insideOf(reading, *locator.scope);
    if (!inside) return {};
    Locator inner = locator;
    inner.scope.reset();
    return find(reading, inner, [&](const Element& e) { return (*inside)(e) && (!accept || accept(e)); });
  }
  auto visit = [&](const Element& e) -> Match {
    if (accept && !accept(e)) return {};
    if (auto m = touch(e, locator)) return *m;
    return {};
  };
  if (auto m = searchScreen(reading, visit)) return m;
  if (locator.by == Locator::By::tag || locator.by == Locator::By::testId) {
    for (const auto& e : reading.taggedViews) {
      if (auto m = search(e, visit)) return heldBy(m, e);
    }
  }
  return {};
}

namespace {

// Every element the locator names (`accept` taking it), in search order; with
// `inSightOnly`, those whose named part is in sight.
std::vector<Match> collectAll(const ScreenReading& reading, const Locator& locator, const Accept& accept,
                              bool inSightOnly) {
  Accept taken = accept;
  if (locator.scope) {
    auto inside = insideOf(reading, *locator.scope);
    if (!inside) return {};
    taken = [inside = std::move(*inside), accept](const Element& e) { return inside(e) && (!accept || accept(e)); };
  }
  Locator named = locator;
  named.scope.reset();
  named.nth = 0;
  auto visit = [&](const Element& e) -> Match {
    if (taken && !taken(e)) return {};
    auto m = touch(e, named);
    return m && (!inSightOnly || !m->inSight.isEmpty()) ? *m : Match{};
  };
  std::vector<Match> out;
  for (const Element* e : inSearchOrder(reading)) searchAll(*e, *e, visit, out);
  if (out.empty() && (locator.by == Locator::By::tag || locator.by == Locator::By::testId)) {
    for (const auto& e : reading.taggedViews) searchAll(e, e, visit, out);
  }
  return out;
}

}  // namespace

std::vector<Match> findAllInSight(const ScreenReading& reading, const Locator& locator, const Accept& accept) {
  return collectAll(reading, locator, accept, true);
}

std::vector<Match> findAll(const ScreenReading& reading, const Locator& locator, const Accept& accept) {
  return collectAll(reading, locator, accept, false);
}

Match findInSight(const ScreenReading& reading, const Locator& locator, const Accept& accept) {
  Locator named = locator;
  named.scope.reset();
  return find(reading, locator, [&](const Element& e) {
    if (accept && !accept(e)) return false;
    auto m = touch(e, named);
    return m && !m->inSight.isEmpty();
  });
}

Match findField(const ScreenReading& reading, const Locator& field) {
  Accept inside = [](const Element&) { return true; };
  if (field.scope) {
    auto scoped = insideOf(reading, *field.scope);
    if (!scoped) return {};
    inside = std::move(*scoped);
  }
  const std::string& name = field.text;
  auto byPlaceholder = [&](const Element& e) {
    return isInput(e) && inside(e) && e.placeholder && sameText(*e.placeholder, name)
               ? Match{&e, &e, middleOf(e.rect), e.rect}
               : Match{};
  };
  auto byText = [&](const Element& e) {
    return isInput(e) && inside(e) && !e.value.empty() && sameText(e.value, name) ? Match{&e, &e, middleOf(e.rect), e.rect}
                                                                                  : Match{};
  };
  auto byRowLabel = [&](const Element& e) {
    if (e.kind != ElementKind::row && e.kind != ElementKind::cell) return Match{};
    auto named = [&](const std::string& text) { return sameText(text, name); };
    if (!inside(e) || std::none_of(e.texts.begin(), e.texts.end(), named)) return Match{};
    return firstInput(e);
  };
  for (const Visit& visit : {Visit(byPlaceholder), Visit(byText), Visit(byRowLabel)}) {
    if (auto m = searchScreen(reading, visit)) return m;
  }
  return {};
}

Match findTypingTarget(const ScreenReading& reading, const Locator& field) {
  if (field.by == Locator::By::text || field.by == Locator::By::placeholder) return findField(reading, field);
  return find(reading, field, isInput);
}

}  // namespace platform::reader
