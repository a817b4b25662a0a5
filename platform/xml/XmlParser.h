#pragma once
// An event-driven XML reader over expat: it walks a whole document at once and tells
// its delegate of each element's start (with its attributes), the text between
// markup, each element's end, and the first error.
//
// - Text: all the text between two tags comes as one foundCharacters call, CDATA
//   sections included as plain text, character references and the five predefined
//   entities already replaced; comments and processing instructions in between are
//   skipped. No call for no text, and none for the white space outside the root.
// - Untrusted input: a document with a DOCTYPE is refused before any declaration in
//   it is read, so no entity is ever defined and no entity expansion (the "billion
//   laughs") or external entity can happen; a document larger than maxBytes is
//   refused unread. The text handed over is UTF-8 whatever the document's encoding.
// - After an error the delegate hears nothing more from that parse.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using XmlAttributes = std::map<std::string, std::string>;

struct XmlParseError {
  std::string message;
  long line = 0;    // 1-based; 0 when the document was refused before reading
  long column = 0;  // 0-based, in bytes, as expat counts
};

class XmlParserDelegate {
 public:
  virtual ~XmlParserDelegate() = default;
  // Each default: nothing.
  virtual void didStartElement(const std::string& /*name*/, const XmlAttributes& /*attributes*/) {}
  virtual void foundCharacters(const std::string& /*text*/) {}
  virtual void didEndElement(const std::string& /*name*/) {}
  virtual void parseErrorOccurred(const XmlParseError& /*error*/) {}
};

class XmlParser {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 1u << 20;

  explicit XmlParser(XmlParserDelegate& delegate, std::size_t maxBytes = kDefaultMaxBytes)
      : delegate_(delegate), maxBytes_(maxBytes) {}

  // Parses one whole document; true when it was well formed and accepted. A delegate
  // call that throws ends the parse as an error, reported like any other.
  bool parse(std::string_view document);
  // The error of the last parse, if it failed.
  const std::optional<XmlParseError>& error() const { return error_; }

 private:
  struct Session;

  XmlParserDelegate& delegate_;
  std::size_t maxBytes_;
  std::optional<XmlParseError> error_;
};

}  // namespace platform
