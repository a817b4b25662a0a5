/*
 * A web view that loads a URL over HTTP and, instead of drawing the page, keeps the reply's
 * status, the document's title and its readable text as paragraphs. loadRequest clears earlier
 * results, numbers the load and starts a transfer whose reply is posted to the main run loop;
 * finishLoad drops any reply whose load number is no longer current. The text comes from a light
 * scan of the markup: tags are found case-insensitively, elements a person does not read are
 * skipped, block tags split paragraphs, and character references are decoded before whitespace is
 * collapsed.
 */
#include "views/WebView.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "core/RunLoop.h"

namespace platform {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The first place at or after `from` where `needle` (lower case) starts, case ignored.
std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && lower(text[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

// A tag named `name` starts at `at` ("<title>", "<title lang=zh>", "</title >").
bool endsTagName(std::string_view text, std::size_t at) {
  // The end of the text also ends a name, so "<title" as the last characters still matches.
  if (at >= text.size()) return true;
  const char c = text[at];
  return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::size_t findTag(std::string_view html, std::string_view open, std::size_t from) {
  for (std::size_t at = findNoCase(html, open, from); at != std::string_view::npos;
       at = findNoCase(html, open, at + 1)) {
    // Requiring a delimiter after the name keeps "<body" from matching "<bodyx".
    if (endsTagName(html, at + open.size())) return at;
  }
  return std::string_view::npos;
}

void appendUtf8(std::string& out, unsigned long code) {
  const bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  // Zero, values above 0x10FFFF and surrogates become U+FFFD.
  if (!valid) code = 0xFFFD;
  // For example, 0x4F60 is below 0x10000 and becomes the three bytes E4 BD A0.
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The character a reference such as "amp", "#20320" or "#x4F60" stands for; false for
// one this view does not know, which then stays as written.
bool decodeReference(std::string_view name, std::string& out) {
  static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"},
  };
  for (const auto& [key, text] : kNamed) {
    if (name == key) {
      out += text;
      return true;
    }
  }
  // Anything else must be a numeric reference: "#" then decimal digits, or "#x"/"#X" then hex
  // digits.
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  // At most 8 digits keeps the value within 32 bits; values past 0x10FFFF still become U+FFFD.
  if (digits.empty() || digits.size() > 8) return false;
  unsigned long code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  // Every digit must be consumed, so "#12a" fails and stays as written.
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  appendUtf8(out, code);
  return true;
}

std::string decodeReferences(std::string_view text) {
  // The name between '&' and ';' is tried only when at most 10 characters long; "&amp;" has 3,
  // decodes to "&", and the loop resumes after the semicolon.
  constexpr std::size_t kLongestName = 10;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      const std::size_t semicolon = text.find(';', i + 1);
      if (semicolon != std::string_view::npos && semicolon - i - 1 <= kLongestName &&
          decodeReference(text.substr(i + 1, semicolon - i - 1), out)) {
        i = semicolon;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string collapseSpaces(std::string_view text) {
  std::string out;
  bool pendingSpace = false;
  for (const char c : text) {
    if (isHtmlSpace(c)) {
      // A space is owed only after some text, so leading and trailing runs vanish and inner runs
      // become one space.
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out.push_back(' ');
    pendingSpace = false;
    out.push_back(c);
  }
  return out;
}

// The lower-case name of the tag that starts at `at` ("<p class=x>" gives "p",
// "</div>" gives "div"); empty for a comment or a declaration.
std::string tagName(std::string_view html, std::size_t at) {
  // A comment or declaration gives an empty name because '!' is not alphanumeric.
  std::size_t i = at + 1;
  if (i < html.size() && html[i] == '/') ++i;
  std::string name;
  while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i])) != 0) name.push_back(lower(html[i++]));
  return name;
}

bool isBlockTag(std::string_view name) {
  static constexpr std::string_view kBlocks[] = {
      "address", "article",  "aside",      "blockquote", "body",   "br",   "dd", "div",  "dl",
      "dt",      "fieldset", "figcaption", "figure",     "footer", "form", "h1", "h2",   "h3",
      "h4",      "h5",       "h6",         "header",     "hr",     "html", "li", "main", "nav",
      "ol",      "p",        "pre",        "section",    "table",  "tr",   "ul"};
  for (const auto block : kBlocks) {
    if (name == block) return true;
  }
  return false;
}

// Elements whose content a person does not read.
bool isHiddenContent(std::string_view name) {
  return name == "head" || name == "script" || name == "style" || name == "title" || name == "template";
}

}  // namespace

WebView::WebView(Rect frame) : View(frame) {}

void WebView::loadRequest(const std::string& url) {
  // Every URL asked for is recorded, even when a later load overtakes it.
  requests_.push_back(url);
  loading_ = true;
  status_.reset();
  title_.reset();
  text_.clear();
  // Raising the load number makes replies to earlier loads stale.
  const std::uint64_t load = ++currentLoad_;

  HttpRequest request;
  request.url = url;
  request.timeout = kLoadTimeout;
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
  transfers_.start(std::move(request), [weak, load](HttpReply reply) {
    // The reply is handed to the main run loop; the weak pointer lets a destroyed view ignore it.
    RunLoop::main().post([weak, load, reply = std::move(reply)] {
      if (auto view = weak.lock()) view->finishLoad(load, reply.received, reply.status, reply.body);
    });
  });
}

void WebView::finishLoad(std::uint64_t load, bool received, long status, const std::string& body) {
  if (load != currentLoad_) return;
  loading_ = false;
  // A transfer that got no reply leaves the status none, but loading still ends.
  if (!received) return;
  status_ = status;
  // A status outside 200–299 is kept, with no title and no text.
  if (status >= 200 && status <= 299) {
    title_ = titleOfDocument(body);
    text_ = textOfDocument(body);
  }
}

std::vector<std::string> WebView::textOfDocument(std::string_view html) {
  std::size_t at = 0;
  // The scan starts after the body tag's '>', or at 0 when there is no body tag.
  if (const std::size_t body = findTag(html, "<body", 0); body != std::string_view::npos) {
    const std::size_t bodyEnd = html.find('>', body);
    at = bodyEnd == std::string_view::npos ? html.size() : bodyEnd + 1;
  }
  std::vector<std::string> paragraphs;
  std::string paragraph;
  // References are decoded before spaces collapse, and empty paragraphs are dropped, so runs of
  // block tags add nothing.
  auto endParagraph = [&] {
    std::string text = collapseSpaces(decodeReferences(paragraph));
    if (!text.empty()) paragraphs.push_back(std::move(text));
    paragraph.clear();
  };
  while (at < html.size()) {
    if (html[at] != '<') {
      paragraph.push_back(html[at++]);
      continue;
    }
    const std::size_t tagEnd = html.find('>', at);
    // A tag without '>' ends the scan, losing the rest of the document.
    if (tagEnd == std::string_view::npos) break;
    const std::string name = tagName(html, at);
    const bool closing = at + 1 < html.size() && html[at + 1] == '/';
    at = tagEnd + 1;
    // An unread element is skipped to the end of its closing tag, or to the end of the document
    // when it has none.
    if (!closing && isHiddenContent(name)) {
      const std::size_t close = findTag(html, "</" + name, at);
      const std::size_t closeEnd = close == std::string_view::npos ? close : html.find('>', close);
      at = closeEnd == std::string_view::npos ? html.size() : closeEnd + 1;
      continue;
    }
    // Opening and closing block tags both end a paragraph; other tags vanish, so text on either
    // side joins.
    if (isBlockTag(name)) endParagraph();
  }
  endParagraph();
  return paragraphs;
}

std::optional<std::string> WebView::titleOfDocument(std::string_view html) {
  const std::size_t open = findTag(html, "<title", 0);
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t openEnd = html.find('>', open);
  if (openEnd == std::string_view::npos) return std::nullopt;
  const std::size_t textStart = openEnd + 1;
  // Without a closing tag the title runs to the end of the document.
  std::size_t close = findTag(html, "</title", textStart);
  if (close == std::string_view::npos) close = html.size();
  // Only an opening tag and its '>' are required; the title text is decoded and its spaces
  // collapsed like body text.
  return collapseSpaces(decodeReferences(html.substr(textStart, close - textStart)));
}

}  // namespace platform
