#include "reader/ScreenText.h"

namespace platform::reader {

namespace {

std::string oneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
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

const char* hudModeName(HUDMode mode) {
  switch (mode) {
    case HUDMode::indeterminate:
      return "spinner";
    case HUDMode::text:
      return "text";
    case HUDMode::customView:
      return "custom";
  }
  return "spinner";
}

// "kind: text", or "kind" alone when there is no text.
std::string headed(const std::string& kind, const std::string& text) {
  return text.empty() ? kind : kind + ": " + text;
}

std::string titleOrImage(const Element& e) {
  if (!e.texts.empty()) return oneLine(e.texts.front());
  if (e.imageName) return "[image " + *e.imageName + "]";
  return "";
}

std::string inputLine(const std::string& kind, const Element& e) {
  std::string head = e.placeholder ? kind + " \"" + oneLine(*e.placeholder) + "\"" : kind;
  return headed(head, oneLine(e.value));
}

std::string mapLine(const Element& e) {
  if (!e.map || !e.map->centreLatitude || !e.map->centreLongitude) return "map";
  return "map: centre " + degreesText(*e.map->centreLatitude, *e.map->centreLongitude);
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
      return headed("button", titleOrImage(e));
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
      return headed("hud", joined(e.texts)) + " [" + hudModeName(e.hudMode) + "]";
    case ElementKind::tab:
      return headed("tab", joined(e.texts)) +
             (e.badge ? (e.badge->empty() ? " [badge]" : " [badge " + *e.badge + "]") : "");
    case ElementKind::map:
      return mapLine(e);
    case ElementKind::view:
      return "view";
  }
  return "";
}

void renderTree(const Element& e, const std::string& indent, std::string& out) {
  out += indent + renderElement(e) + "\n";
  if (e.kind == ElementKind::map) {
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
  if (e.refreshing) line += " [refreshing]";
  if (e.editing) line += " [editing]";
  if (e.selected) line += " [selected]";
  if (e.disabled) line += " [disabled]";
  return line;
}

std::string renderScreen(const ScreenReading& reading) {
  std::string out;
  for (const auto& e : reading.elements) renderTree(e, "", out);
  if (reading.sheet) renderAlert("sheet", *reading.sheet, out);
  if (reading.alert) renderAlert("alert", *reading.alert, out);
  if (reading.list && (reading.list->moreAbove || reading.list->moreBelow)) {
    out += std::string("more ") +
           (reading.list->moreAbove && reading.list->moreBelow ? "above and below"
            : reading.list->moreAbove                          ? "above"
                                                               : "below") +
           "\n";
  }
  return out.empty() ? "(nothing on screen)\n" : out;
}

}  // namespace platform::reader
