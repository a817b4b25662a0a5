/*
 * Drives XmlParser through a Recorder delegate that turns every callback into one line, so each
 * test compares the whole event sequence. The tests cover how elements, attributes, text, CDATA
 * and references are reported, and the conversion of a declared encoding to UTF-8. They also cover
 * malformed documents that end in exactly one error with its line, the refusal of any DOCTYPE, and
 * a size limit checked before reading. A parser object is reused across parses, and a later parse
 * does not keep an earlier error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "xml/XmlParser.h"

namespace platform {
namespace {

// Writes every event as one line: "<name k=v>", "'text'", "</name>", "error: ...".
class Recorder : public XmlParserDelegate {
 public:
  // Attributes are written in the order XmlAttributes iterates them.
  void didStartElement(const std::string& name, const XmlAttributes& attributes) override {
    std::string line = "<" + name;
    for (const auto& [key, value] : attributes) line += " " + key + "=" + value;
    events.push_back(line + ">");
  }
  void foundCharacters(const std::string& text) override { events.push_back("'" + text + "'"); }
  void didEndElement(const std::string& name) override { events.push_back("</" + name + ">"); }
  void parseErrorOccurred(const XmlParseError& error) override { events.push_back("error: " + error.message); }

  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(XmlParserTest, ReportsElementsAttributesAndTextWithCdataAndReferencesAsPlainText) {
  Recorder recorder;
  XmlParser parser(recorder);
  ASSERT_TRUE(parser.parse("<?xml version=\"1.0\"?>\n"
                           "<xml>\n"
                           "<return_code><![CDATA[SUCCESS]]></return_code>\n"
                           "<fee cur=\"CNY\" note='a &amp; b'>1 &lt; 2<![CDATA[ <ok> ]]>&#x4E2D;</fee>\n"
                           "<outer><inner/><!-- skipped -->x</outer>\n"
                           "</xml>\n"));
  // The adjacent text, CDATA and character reference inside fee arrive as a single foundCharacters
  // call. The newlines between elements are reported as text, the declaration and the comment
  // produce nothing, and the empty inner element gives a start and an end.
  EXPECT_EQ(recorder.events, (Events{"<xml>", "'\n'", "<return_code>", "'SUCCESS'", "</return_code>", "'\n'",
                                     "<fee cur=CNY note=a & b>", "'1 < 2 <ok> 中'", "</fee>", "'\n'", "<outer>",
                                     "<inner>", "</inner>", "'x'", "</outer>", "'\n'", "</xml>"}));
  EXPECT_FALSE(parser.error());
}

TEST(XmlParserTest, HandsOverUtf8WhateverTheDocumentsEncoding) {
  Recorder recorder;
  // The single ISO-8859-1 byte after caf arrives as a two-byte UTF-8 sequence.
  ASSERT_TRUE(XmlParser(recorder).parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xe9</a>"));
  EXPECT_EQ(recorder.events, (Events{"<a>", "'caf\xc3\xa9'", "</a>"}));
}

TEST(XmlParserTest, MalformedDocumentsFailWithOneErrorAndItsPlace) {
  struct Case {
    const char* document;
    long line;
  };
  for (const Case& c : {Case{"", 1}, Case{"<a>", 1}, Case{"<a>\n</b>", 2}, Case{"<a>&undefined;</a>", 1},
                        Case{"<a x='1' x='2'/>", 1}, Case{"<a>\xff</a>", 1}, Case{"plain text", 1},
                        Case{"<a/><b/>", 1}, Case{"<a>\n\n<![CDATA[never closed</a>", 3}}) {
    SCOPED_TRACE(c.document);
    Recorder recorder;
    XmlParser parser(recorder);
    EXPECT_FALSE(parser.parse(c.document));
    ASSERT_TRUE(parser.error());
    EXPECT_EQ(parser.error()->line, c.line);
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back(), "error: " + parser.error()->message);
    // Exactly one error event is sent, and it is the last one.
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(),
                            [](const std::string& e) { return e.rfind("error: ", 0) == 0; }),
              1);
  }
}

TEST(XmlParserTest, RefusesAnyDoctypeSoNoEntityIsEverExpanded) {
  // Each entity lolN is ten references to the one before, nine levels deep, so expanding lol9
  // would yield 10^9 copies of lol.
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    std::string ref = "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    std::string all;
    for (int k = 0; k < 10; ++k) all += ref;
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"" + all + "\">\n";
  }
  laughs += "]>\n<lolz>&lol9;</lolz>";

  // Besides the nested entities, an external SYSTEM identifier and a bare DOCTYPE are refused the
  // same way: a single error, no element events, and well within a second.
  for (const std::string& document :
       {laughs, std::string("<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a>&x;</a>"), std::string("<!DOCTYPE a><a/>")}) {
    Recorder recorder;
    XmlParser parser(recorder);
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(parser.parse(document));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(recorder.events, (Events{"error: a DOCTYPE is not accepted"}));
  }
}

TEST(XmlParserTest, RefusesADocumentOverTheSizeLimitUnread) {
  Recorder recorder;
  XmlParser parser(recorder, 16);
  EXPECT_TRUE(parser.parse("<a>012345678</a>"));  // 16 bytes
  EXPECT_FALSE(parser.parse("<a>0123456789</a>"));
  EXPECT_EQ(parser.error()->line, 0);
  EXPECT_EQ(recorder.events.back(), "error: the document is larger than 16 bytes");
}

TEST(XmlParserTest, ADelegateThatThrowsEndsTheParseAsAnError) {
  struct Throwing : Recorder {
    void didStartElement(const std::string& name, const XmlAttributes& attributes) override {
      Recorder::didStartElement(name, attributes);
      if (name == "b") throw std::runtime_error("no b");
    }
  } recorder;
  XmlParser parser(recorder);
  EXPECT_FALSE(parser.parse("<a><b/><c/></a>"));
  // After the throw no further events come: c is never started and no end tags are reported. The
  // exception's text follows the error prefix.
  EXPECT_EQ(recorder.events, (Events{"<a>", "<b>", "error: the delegate failed: no b"}));

  EXPECT_TRUE(parser.parse("<a/>")) << "the next parse starts afresh";
  EXPECT_FALSE(parser.error());
}

}  // namespace
}  // namespace platform
