#pragma once
// Reads the payment service's flat XML reply into a map from element name to text.
//
// Each element's text is gathered on its own, CDATA included, and only elements
// without child elements enter the map: an element named "root" and one whose text is
// exactly a line feed are left out, and a later element of a name replaces an earlier
// one. A reply that is not well formed keeps what was read before the fault.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlParser.h"

class XMLHelper : private platform::XmlParserDelegate {
 public:
  // Parses the whole reply at once; the map starts empty.
  void startParse(std::string_view data);
  // The map of the last parse.
  const std::map<std::string, std::string>& getDict() const { return dictionary_; }

 private:
  struct OpenElement {
    std::string text;
    bool hasChildren = false;
  };

  void didStartElement(const std::string& name, const platform::XmlAttributes& attributes) override;
  void foundCharacters(const std::string& text) override;
  void didEndElement(const std::string& name) override;

  std::map<std::string, std::string> dictionary_;
  std::vector<OpenElement> open_;  // innermost last
};
