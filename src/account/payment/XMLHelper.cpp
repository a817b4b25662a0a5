/*
 * The parser calls back into this object while it runs. open_ is a stack of the elements being
 * read, and each close pops one and decides whether its text enters the map.
 */
#include "account/payment/XMLHelper.h"

void XMLHelper::startParse(std::string_view data) {
  dictionary_.clear();
  open_.clear();
  platform::XmlParser parser(*this);
  parser.parse(data);
  // Emptied again so that an aborted parse leaves no half-open elements behind.
  open_.clear();
}

void XMLHelper::didStartElement(const std::string&, const platform::XmlAttributes&) {
  if (!open_.empty()) open_.back().hasChildren = true;
  open_.emplace_back();
}

void XMLHelper::foundCharacters(const std::string& text) {
  if (!open_.empty()) open_.back().text += text;
}

void XMLHelper::didEndElement(const std::string& name) {
  if (open_.empty()) return;
  OpenElement element = std::move(open_.back());
  open_.pop_back();
  if (element.hasChildren || name == "root" || element.text == "\n") return;
  dictionary_[name] = std::move(element.text);
}
