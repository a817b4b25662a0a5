#include "xml/XmlParser.h"

#include <expat.h>

#include <climits>
#include <exception>
#include <memory>

namespace platform {

namespace {

struct ParserFree {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using ExpatParser = std::unique_ptr<XML_ParserStruct, ParserFree>;

}  // namespace

// One parse: expat's parser, the text gathered since the last tag, and why the parse
// was stopped from inside a handler, if it was.
struct XmlParser::Session {
  XmlParserDelegate& delegate;
  ExpatParser parser;
  std::string text;
  std::optional<std::string> stopReason;

  void stop(std::string reason) {
    if (stopReason) return;
    stopReason = std::move(reason);
    XML_StopParser(parser.get(), XML_FALSE);
  }

  // Runs a delegate call; one that throws stops the parse. No exception may unwind
  // through expat's C frames.
  template <class F>
  void guarded(F&& call) {
    if (stopReason) return;  // expat may still call a handler or two after a stop
    try {
      call();
    } catch (const std::exception& e) {
      stop(std::string("the delegate failed: ") + e.what());
    } catch (...) {
      stop("the delegate failed");
    }
  }

  void flushText() {
    if (text.empty()) return;
    std::string pending = std::move(text);
    text.clear();
    guarded([&] { delegate.foundCharacters(pending); });
  }

  static Session& of(void* userData) { return *static_cast<Session*>(userData); }

  static void onStart(void* userData, const XML_Char* name, const XML_Char** attributes) {
    Session& s = of(userData);
    s.flushText();
    XmlAttributes all;
    for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) all.emplace(a[0], a[1]);
    s.guarded([&] { s.delegate.didStartElement(name, all); });
  }

  static void onEnd(void* userData, const XML_Char* name) {
    Session& s = of(userData);
    s.flushText();
    s.guarded([&] { s.delegate.didEndElement(name); });
  }

  static void onCharacters(void* userData, const XML_Char* data, int length) {
    Session& s = of(userData);
    if (!s.stopReason) s.text.append(data, static_cast<std::size_t>(length));
  }

  static void onDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    of(userData).stop("a DOCTYPE is not accepted");
  }
};

bool XmlParser::parse(std::string_view document) {
  error_.reset();
  auto fail = [this](XmlParseError error) {
    error_ = error;
    try {
      delegate_.parseErrorOccurred(error);
    } catch (...) {
      // The parse has failed already; a delegate that fails on hearing it adds nothing.
    }
    return false;
  };

  if (document.size() > maxBytes_ || document.size() > static_cast<std::size_t>(INT_MAX)) {
    return fail({"the document is larger than " + std::to_string(maxBytes_) + " bytes", 0, 0});
  }
  Session session{delegate_, ExpatParser(XML_ParserCreate(nullptr)), {}, {}};
  if (!session.parser) return fail({"out of memory", 0, 0});
  XML_Parser p = session.parser.get();
  XML_SetUserData(p, &session);
  XML_SetElementHandler(p, &Session::onStart, &Session::onEnd);
  XML_SetCharacterDataHandler(p, &Session::onCharacters);
  XML_SetStartDoctypeDeclHandler(p, &Session::onDoctype);

  if (XML_Parse(p, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK) return true;
  std::string message = session.stopReason ? *session.stopReason : XML_ErrorString(XML_GetErrorCode(p));
  return fail({std::move(message), static_cast<long>(XML_GetCurrentLineNumber(p)),
               static_cast<long>(XML_GetCurrentColumnNumber(p))});
}

}  // namespace platform
