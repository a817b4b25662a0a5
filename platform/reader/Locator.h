#pragma once
// How a test or a console command names what it wants on screen, and the search for it.
//
// - text: an exact match with one of an element's texts (a row matches any of its
//   labels; a rich text matches with or without its link marks), with the text of a
//   link in a rich text (a tap lands on the link), or with the image's name of a
//   button or bar item that shows a picture;
// - placeholder: a field's placeholder, or a text view's (a label the app put in it,
//   or a prompt it shows, TextView::showsPrompt);
// - tag and test id: the element's view carries it; failing that, any visible view.
//
// Texts match with the spaces around them trimmed; a picture's name matches the
// pictures read with a row, a label or a button (ScreenReading.h).
//
// The search goes through popups first, the front-most first, then the screen's
// elements in reading order, each element before the controls inside it, and last
// the bar's title and the section titles (headings, which a tap does nothing to, so
// that `B` names the index title rather than the heading that reads the same, and a
// page button is found before the screen's title that reads as it does); the first
// match wins, or the `nth` one when the locator counts.
// The HUD is no target: it only takes the taps that land on it.
//
// A locator scoped within another (`withText("删除").within(withText("王芳"))`) first
// finds the outer one, then searches only what lies inside the outer one's view (or
// bar): that view itself, so a row's other labels, and every element whose view is
// one of its descendants, so the rows of a list found by its test id. Nothing matches
// when the outer one matches nothing. Scopes nest.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/ScreenReading.h"

namespace platform::reader {

struct Locator {
  enum class By { text, placeholder, tag, testId };

  Locator(By by = By::text, std::string text = {}, int tag = 0) : by(by), text(std::move(text)), tag(tag) {}

  By by = By::text;
  std::string text;  // the text, placeholder or test id
  int tag = 0;
  std::shared_ptr<const Locator> scope;  // none: the whole screen
  // 0: the first match; N: the Nth of the matches in sight, in search order (`tap 删除 2`).
  std::size_t nth = 0;

  static Locator withText(std::string text) { return {By::text, std::move(text), 0}; }
  static Locator withPlaceholder(std::string text) { return {By::placeholder, std::move(text), 0}; }
  static Locator withTag(int tag) { return {By::tag, {}, tag}; }
  static Locator withTestId(std::string id) { return {By::testId, std::move(id), 0}; }
  // "#12" names a tag, "#name" a test id, anything else `plain` with that text.
  static Locator parse(const std::string& written, By plain);

  // This locator searching only inside what `outer` names.
  Locator within(Locator outer) const;

  // For messages: "登录", placeholder "请输入手机号", #12, #login, "删除" within "王芳",
  // "删除" number 2.
  std::string describe() const;
};

struct Match {
  const Element* element = nullptr;  // into the reading searched
  // The element of the screen (or tagged view) it was found in: a row holding the
  // button found, or the element itself.
  const Element* holder = nullptr;
  // Where a tap on it lands, in window coordinates: the middle of `inSight`, or of the
  // part named where it stands when none of it is in sight.
  Point point;
  // The part the locator names (a text, a link, the element) that lies in sight, inside
  // the screen and every clipping view above it (scrolled out of a list, it is empty).
  Rect inSight;
  explicit operator bool() const { return element != nullptr; }
};

// The first element the locator names that `accept` takes (every one when empty).
Match find(const ScreenReading& reading, const Locator& locator,
           const std::function<bool(const Element&)>& accept = {});
// The same among those whose named part is in sight (part of a row's content can lie
// out of sight while the rest of the row shows).
Match findInSight(const ScreenReading& reading, const Locator& locator,
                  const std::function<bool(const Element&)>& accept = {});

// Every element the locator names (`accept` taking it) whose named part is in sight,
// in search order; no element and none of its controls twice (an element that matches
// stands for what is inside it). The locator's `nth` is not applied.
std::vector<Match> findAllInSight(const ScreenReading& reading, const Locator& locator,
                                  const std::function<bool(const Element&)>& accept = {});

// The same, whether their named part is in sight or not (a reading that reaches out of
// sight, Reach::outOfSightToo, holds those scrolled out of a list).
std::vector<Match> findAll(const ScreenReading& reading, const Locator& locator,
                           const std::function<bool(const Element&)>& accept = {});

// The screen's elements in the order a search goes through them: the popups, the
// front-most first, then the other elements in reading order, the section titles last
// (not their children).
std::vector<const Element*> inSearchOrder(const ScreenReading& reading);

// The field or text view a person names by the locator's text, in the same order: the
// first whose placeholder reads it (a text view's prompt counts), else the first
// holding it as its text (a field that starts filled shows no placeholder), else the
// first inside the first row or cell one of whose labels reads it; inside the
// locator's scope when it has one.
Match findField(const ScreenReading& reading, const Locator& field);

// The field or text view a person types into: by a text or placeholder locator, the
// one findField finds; by a tag or test id, the first field or text view carrying it.
Match findTypingTarget(const ScreenReading& reading, const Locator& field);

}  // namespace platform::reader
