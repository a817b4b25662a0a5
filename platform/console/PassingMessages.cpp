/*
 * Tracks message lines across looks at the screen. begin records what already shows, look adds new
 * lines to came_ and moves lines that came and then vanished to gone_, and takeGone hands gone_
 * over and starts again.
 */
#include "console/PassingMessages.h"

#include <algorithm>

#include "reader/ScreenReader.h"
#include "reader/ScreenText.h"

namespace platform {

namespace {

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string alertLine(const std::string& kind, const reader::AlertReading& alert) {
  std::string line = kind + ":";
  if (!alert.title.empty()) line += " " + alert.title;
  // A title T and message M give "alert: T | M"; with only M, "alert: M"; with neither, just
  // "alert:".
  if (!alert.message.empty()) line += (alert.title.empty() ? " " : " | ") + alert.message;
  return line;
}

}  // namespace

std::vector<std::string> PassingMessages::messagesOf(const reader::ScreenReading& reading) {
  std::vector<std::string> out;
  for (const auto& e : reading.elements) {
    if (e.kind == reader::ElementKind::hud) out.push_back(reader::renderElement(e));
  }
  if (reading.sheet) out.push_back(alertLine("sheet", *reading.sheet));
  if (reading.alert) out.push_back(alertLine("alert", *reading.alert));
  return out;
}

void PassingMessages::begin() {
  showing_ = messagesOf(reader::readMessages());
  came_.clear();
  gone_.clear();
}

void PassingMessages::look() {
  auto now = messagesOf(reader::readMessages());
  for (const auto& line : showing_) {
    // Only lines that came after begin count as gone, so a message that was already showing at
    // begin and then closes is never reported.
    if (!contains(now, line) && contains(came_, line)) gone_.push_back(line);
  }
  for (const auto& line : now) {
    if (!contains(showing_, line)) came_.push_back(line);
  }
  showing_ = std::move(now);
}

std::vector<std::string> PassingMessages::takeGone() {
  // Looking once more catches a message that vanished after the last observer's look.
  look();
  auto gone = std::move(gone_);
  begin();
  return gone;
}

}  // namespace platform
