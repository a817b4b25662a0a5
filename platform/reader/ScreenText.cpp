/*
 * Turns a ScreenReading into the console's text. body picks each element's line by its kind,
 * renderElement adds the shared state marks, and renderTree and renderScreen lay the elements out
 * one a line with children indented. Every text passes through oneLine first, so each element
 * stays on one line whatever its content. The output depends only on the reading, which lets
 * screenShows search it for marks such as badges and states.
 */
#include "reader/ScreenText.h"

#include "media/MoviePlayerController.h"

namespace platform::reader {

namespace {

std::string oneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    // A line break becomes the two characters backslash and n, and carriage returns are dropped,
    // so "a\r\nb" prints as "a\nb" on one line.
    if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) out += (out.empty() ? "" : " | ") + oneLine(t);
  return out;
}

// What the HUD's look tells a person: a text alone is a passing note, a spinner or a
// picture of its own says the app is busy.
const char* hudLook(HUDMode mode) { return mode == HUDMode::text ? "toast" : "busy"; }

// "kind: text", or "kind" alone when there is no text.
std::string headed(const std::string& kind, const std::string& text) {
  return text.empty() ? kind : kind + ": " + text;
}

std::string titleOrImage(const Element& e) {
  if (!e.texts.empty()) return oneLine(e.texts.front());
  if (e.imageName) return "[image " + *e.imageName + "]";
  return "";
}

std::string badgeOf(const Element& e) {
  if (!e.badge) return "";
  // A badge that is present but empty prints " [badge]" with no text.
  return e.badge->empty() ? " [badge]" : " [badge " + oneLine(*e.badge) + "]";
}

// A control that shows nothing to name it by goes by its test id: "button #playBtn".
std::string withTestId(const std::string& kind, const Element& e) { return e.testId ? kind + " #" + *e.testId : kind; }

std::string inputLine(const std::string& kind, const Element& e) {
  // A placeholder names the input ahead of its test id; an empty value leaves just the head, as in
  // "field #nickname".
  std::string head = e.placeholder ? kind + " \"" + oneLine(*e.placeholder) + "\"" : withTestId(kind, e);
  return headed(head, oneLine(e.value));
}

std::string pictures(const Element& e) {
  // A banner with no picture names but an image of its own shows that image instead.
  std::string line =
      headed("pictures", e.texts.empty() && e.imageName ? "[image " + *e.imageName + "]" : joined(e.texts));
  // The page is counted from 0 but printed from 1, against the number of texts: page 0 of two
  // pictures reads "[page 1 of 2]".
  if (e.page) line += " [page " + std::to_string(*e.page + 1) + " of " + std::to_string(e.texts.size()) + "]";
  return line;
}

std::string mapLine(const Element& e) {
  // Without both coordinates of the centre, the line is just "map".
  if (!e.map || !e.map->centreLatitude || !e.map->centreLongitude) return "map";
  return "map: centre " + degreesText(*e.map->centreLatitude, *e.map->centreLongitude);
}

// "player: ADDRESS [playing 0:03 / 0:15] [full screen]"
std::string playerLine(const Element& e) {
  if (!e.player) return "player";
  const PlayerReading& p = *e.player;
  return headed("player", oneLine(p.address)) + " [" + p.state + " " + movieTimeText(p.position) + " / " +
         movieTimeText(p.length) + "]" + (p.fullscreen ? " [full screen]" : "");
}

std::string body(const Element& e) {
  switch (e.kind) {
    case ElementKind::barTitle:
      return headed("title", joined(e.texts));
    case ElementKind::barItem:
      return headed(e.side == BarSide::left ? "left" : "right", titleOrImage(e));
    case ElementKind::label:
      return headed("label", joined(e.texts));
    case ElementKind::button:
      // A button with neither a title nor a picture falls back to its test id, and the badge mark
      // follows either form.
      return (e.texts.empty() && !e.imageName ? withTestId("button", e) : headed("button", titleOrImage(e))) +
             badgeOf(e);
    case ElementKind::field:
      return inputLine("field", e);
    case ElementKind::textView:
      return inputLine("text view", e);
    case ElementKind::sectionHeader:
      return headed("section", joined(e.texts));
    case ElementKind::sectionFooter:
      return headed("footer", joined(e.texts));
    case ElementKind::sectionIndex: {
      std::string titles;
      for (const auto& t : e.texts) titles += (titles.empty() ? "" : " ") + oneLine(t);
      return headed("index", titles);
    }
    case ElementKind::refresh:
      return headed("refresh", joined(e.texts));
    case ElementKind::row:
      return headed("row", joined(e.texts)) + (e.disclosure ? " >" : "");
    case ElementKind::cell:
      return headed("cell", joined(e.texts));
    case ElementKind::wheel:
      return headed("wheel", joined(e.texts));
    case ElementKind::popup:
      return "popup";
    case ElementKind::hud:
      return headed("hud", joined(e.texts)) + " [" + hudLook(e.hudMode) + "]";
    case ElementKind::tab:
      return headed("tab", joined(e.texts)) + badgeOf(e);
    case ElementKind::webPage:
      return headed("web page", joined(e.texts)) + (e.loading ? " [loading]" : "");
    case ElementKind::carousel:
      return pictures(e);
    case ElementKind::map:
      return mapLine(e);
    case ElementKind::player:
      return playerLine(e);
    case ElementKind::slider:
      return headed(withTestId("slider", e), joined(e.texts));
    case ElementKind::image:
      return headed("image", e.imageName.value_or(""));
    case ElementKind::view:
      return "view";
    case ElementKind::keyboard:
      return "keyboard";
    case ElementKind::camera:
      return "camera: `pick` takes a photo";
  }
  // Reached only by an ElementKind value outside the listed ones.
  return "";
}

void renderTree(const Element& e, const std::string& indent, std::string& out) {
  out += indent + renderElement(e) + "\n";
  if (e.kind == ElementKind::map) {
    // A map's pin texts are printed on their own indented lines, as its children would be.
    for (const auto& pin : e.texts) out += indent + "  " + oneLine(pin) + "\n";
  }
  for (const auto& child : e.children) renderTree(child, indent + "  ", out);
}

void renderAlert(const std::string& kind, const AlertReading& alert, std::string& out) {
  out += headed(kind, oneLine(alert.title)) + "\n";
  if (!alert.message.empty()) out += "  message: " + oneLine(alert.message) + "\n";
  for (const auto& b : alert.buttons) out += "  button: " + oneLine(b) + "\n";
}

}  // namespace

std::string renderElement(const Element& e) {
  std::string line = body(e);
  // The marks follow in this fixed order, so the same element always gives the same line.
  for (const auto& picture : e.pictures) line += " [image " + oneLine(picture.name) + "]";
  if (e.refreshing) line += " [refreshing]";
  if (e.editing) line += " [editing]";
  if (e.selected) line += " [selected]";
  if (e.disabled) line += " [disabled]";
  return line;
}

std::string renderScreen(const ScreenReading& reading) {
  std::string out;
  for (const auto& e : reading.elements) {
    // Covered elements and everything under them are left out; the sheet and alert follow, and the
    // list's scroll hint comes last.
    if (!e.covered) renderTree(e, "", out);
  }
  if (reading.sheet) renderAlert("sheet", *reading.sheet, out);
  if (reading.alert) renderAlert("alert", *reading.alert, out);
  if (reading.list && (reading.list->moreAbove || reading.list->moreBelow)) {
    out += std::string("more ") +
           (reading.list->moreAbove && reading.list->moreBelow ? "above and below"
            : reading.list->moreAbove                          ? "above"
                                                               : "below") +
           "\n";
  }
  // Only a reading that produced no lines at all prints the placeholder text.
  return out.empty() ? "(nothing on screen)\n" : out;
}

bool screenShows(const ScreenReading& reading, const std::string& text) {
  // The rendered text is built only when the plain texts miss. It catches what only the printed
  // line carries, such as "[badge 2]" or a player's state.
  return reading.shows(text) || renderScreen(reading).find(text) != std::string::npos;
}

}  // namespace platform::reader
