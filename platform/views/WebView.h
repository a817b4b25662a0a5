#pragma once
// A web view: loads a page over HTTP and keeps what can be read of it without pixels —
// every address it was asked for, the reply's HTTP status, the page's <title> and the
// text of its body.
// It shows no error text: a page that cannot be loaded (no connection, a time-out, a
// status outside 200 to 299) leaves the view empty.
//
// loadRequest fetches on a background thread through the HTTP transport and hands the
// reply to the run loop; a later loadRequest supersedes a fetch still under way, whose
// reply is then dropped. Call it on the user-interface thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/OwnTransfers.h"
#include "views/View.h"

namespace platform {

class WebView : public View {
 public:
  static constexpr std::chrono::milliseconds kLoadTimeout{60000};

  explicit WebView(Rect frame = {});

  std::string className() const override { return "UIWebView"; }

  // Starts loading `url` in place of what the view shows; links inside a page load
  // through here too.
  void loadRequest(const std::string& url);

  // The addresses asked for, oldest first.
  const std::vector<std::string>& requests() const { return requests_; }
  // True from loadRequest until its reply (or failure) has come back.
  bool isLoading() const { return loading_; }
  // The status of the last reply; none while loading and when nothing came back.
  std::optional<long> statusCode() const { return status_; }
  // The shown page's title; none while loading, when no page shows or the page has none.
  const std::optional<std::string>& pageTitle() const { return title_; }
  // The shown page's text, a paragraph an entry; empty while loading and when no page shows.
  const std::vector<std::string>& pageText() const { return text_; }

  // The text of an HTML document's <title> element as a browser gives it: character
  // references decoded, runs of white space made one space, trimmed; none without one.
  static std::optional<std::string> titleOfDocument(std::string_view html);
  // The text a person reads in an HTML document's body (the whole document without a
  // <body> tag), as the text() of each block: a paragraph starts at each block element
  // (p, div, br, h1 to h6, li, tr and the like), scripts, styles and the head are left
  // out, character references decoded, white space as in titleOfDocument; no empty
  // paragraphs.
  static std::vector<std::string> textOfDocument(std::string_view html);

 private:
  void finishLoad(std::uint64_t load, bool received, long status, const std::string& body);

  std::vector<std::string> requests_;
  bool loading_ = false;
  std::uint64_t currentLoad_ = 0;
  OwnTransfers transfers_;  // its loads, dropped with the view
  std::optional<long> status_;
  std::optional<std::string> title_;
  std::vector<std::string> text_;
};

}  // namespace platform
