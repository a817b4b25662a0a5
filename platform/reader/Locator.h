#pragma once
// How a test or a console command names what it wants on screen, and the search for it.
//
// - text: an exact match with one of an element's texts (a row matches any of its
//   labels), or with the image's name of a button or bar item that shows a picture;
// - placeholder: a field's placeholder, or a text view's (a label the app put in it,
//   or a prompt it shows, TextView::showsPrompt);
// - tag and test id: the element's view carries it; failing that, any visible view.
//
// The search goes through popups first, the front-most first, then the screen's
// elements in reading order, each element before the controls inside it; the first
// match wins. The HUD is no target: it only takes the taps that land on it.

#include <functional>
#include <optional>
#include <string>

#include "reader/ScreenReading.h"

namespace platform::reader {

struct Locator {
  enum class By { text, placeholder, tag, testId };
  By by = By::text;
  std::string text;  // the text, placeholder or test id
  int tag = 0;

  static Locator withText(std::string text) { return {By::text, std::move(text), 0}; }
  static Locator withPlaceholder(std::string text) { return {By::placeholder, std::move(text), 0}; }
  static Locator withTag(int tag) { return {By::tag, {}, tag}; }
  static Locator withTestId(std::string id) { return {By::testId, std::move(id), 0}; }
  // "#12" names a tag, "#name" a test id, anything else `plain` with that text.
  static Locator parse(const std::string& written, By plain);

  // For messages: "登录", placeholder "请输入手机号", #12, #login.
  std::string describe() const;
};

struct Match {
  const Element* element = nullptr;  // into the reading searched
  Point point;                       // where a tap on it lands, in window coordinates
  explicit operator bool() const { return element != nullptr; }
};

// The first element the locator names that `accept` takes (every one when empty).
Match find(const ScreenReading& reading, const Locator& locator,
           const std::function<bool(const Element&)>& accept = {});

// The field or text view a person names by `name`, in the same order: the first whose
// placeholder reads `name` (a text view's prompt counts), else the first holding it as
// its text (a field that starts filled shows no placeholder), else the first inside
// the first row or cell one of whose labels reads it.
Match findField(const ScreenReading& reading, const std::string& name);

}  // namespace platform::reader
