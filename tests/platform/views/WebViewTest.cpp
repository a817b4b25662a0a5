// The web view: what it records and keeps of a page fetched from a loopback server,
// the pages it leaves empty, a load superseded by the next, and the title as a
// browser reads it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "testing/FakeServer.h"
#include "views/WebView.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

const std::string kPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>关于我们</title></head>"
                          "<body><p>青禾幼儿园</p></body></html>";

// Each test gets a fresh loopback server, a fresh 320-by-440 view and a new main run loop on a
// virtual clock. loaded drives that loop until the view stops loading, and returns false if the
// limit of 5000 passes first.
class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override { RunLoop::main().reset(std::make_shared<VirtualClock>()); }

  bool loaded(const WebView& view) {
    return RunLoop::main().runUntil([&] { return !view.isLoading(); }, 5000);
  }

  FakeServer server;
  std::shared_ptr<WebView> view = std::make_shared<WebView>(Rect{0, 0, 320, 440});
};

TEST_F(WebViewTest, ALoadedPageKeepsItsAddressStatusAndTitle) {
  server.reply("/page/about.html", ScriptedReply::text(kPage, "text/html; charset=utf-8"));
  const std::string url = server.baseURL() + "page/about.html";

  view->loadRequest(url);
  // Before the loop has run, the load is under way and no status is known yet.
  EXPECT_TRUE(view->isLoading());
  EXPECT_EQ(view->statusCode(), std::nullopt);
  ASSERT_TRUE(loaded(*view));

  // requests records each address the view was asked to load, and the server sees one GET without
  // a query for it.
  EXPECT_EQ(view->requests(), std::vector<std::string>{url});
  EXPECT_EQ(view->statusCode(), 200);
  EXPECT_EQ(view->pageTitle(), "关于我们");
  EXPECT_EQ(view->pageText(), std::vector<std::string>{"青禾幼儿园"});
  const auto requests = server.requestsTo("/page/about.html");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_FALSE(requests[0].hasQuery);
}

// status stays empty for a dropped connection, where no response arrives.
struct FailedLoad {
  const char* name;
  ScriptedReply reply;
  std::optional<long> status;
};

// The error replies carry the full page as their body, yet no title, text or visible text may come
// from it. The same view and path serve all three cases, and each case scripts the path anew.
TEST_F(WebViewTest, APageThatCannotBeLoadedLeavesTheViewEmpty) {
  const FailedLoad cases[] = {
      {"not found", ScriptedReply::error(404, kPage), 404},
      {"server error", ScriptedReply::error(500, kPage), 500},
      {"dropped connection", ScriptedReply::dropped(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply("/page/policy.html", c.reply);
    view->loadRequest(server.baseURL() + "page/policy.html");
    ASSERT_TRUE(loaded(*view));
    EXPECT_EQ(view->statusCode(), c.status);
    EXPECT_EQ(view->pageTitle(), std::nullopt);
    EXPECT_TRUE(view->pageText().empty());
    EXPECT_TRUE(view->visibleTexts().empty());
  }
}

TEST_F(WebViewTest, ALaterLoadSupersedesOneStillUnderWay) {
  // The slow reply is held back 300 ms, long enough for the second load to start first.
  server.reply("/slow.html", ScriptedReply::text("<title>旧页</title>", "text/html").after(300ms));
  server.reply("/fast.html", ScriptedReply::text("<title>新页</title>", "text/html"));

  view->loadRequest(server.baseURL() + "slow.html");
  // Waiting until the server has the first request ensures that the second load supersedes one
  // already sent.
  ASSERT_TRUE(server.waitForRequests(1));
  view->loadRequest(server.baseURL() + "fast.html");
  ASSERT_TRUE(loaded(*view));
  EXPECT_EQ(view->pageTitle(), "新页");

  // The slow reply arrives later and changes nothing.
  ASSERT_TRUE(server.waitForRequests(2));
  // A predicate that never holds makes the loop run the full 600, past the slow reply's delay.
  RunLoop::main().runUntil([] { return false; }, 600);
  EXPECT_EQ(view->pageTitle(), "新页");
  // Both addresses are recorded, though only the later page is kept.
  EXPECT_EQ(view->requests().size(), 2u);
}

TEST_F(WebViewTest, AViewGoneBeforeItsReplyIsLeftAlone) {
  server.reply("/page/rules.html", ScriptedReply::text(kPage, "text/html").after(100ms));
  view->loadRequest(server.baseURL() + "page/rules.html");
  ASSERT_TRUE(server.waitForRequests(1));
  // Dropping the fixture's pointer destroys the view while its reply is still delayed.
  view.reset();
  // The view's load goes with it, and whatever of the reply was already on its way finds
  // no view: the sanitizer build reports any touch of the freed view.
  RunLoop::main().runUntil([] { return false; }, 400);
  // The request reached the server once and was not sent again.
  EXPECT_EQ(server.requestsTo("/page/rules.html").size(), 1u);
}

struct TitleCase {
  const char* html;
  std::optional<std::string> title;
};

// Tag names match without regard to case, and attributes are allowed. Whitespace runs collapse to
// one space and are trimmed. &amp;, &lt;, &gt;, &quot; and decimal or hex numeric references are
// decoded, while other names and references without a semicolon stay as written. An unclosed title
// runs to the end, <titles> is not a title, and a tag cut off before its > gives no title.
TEST(WebViewTitle, ReadsTheTitleAsABrowserDoes) {
  const TitleCase cases[] = {
      {"<html><head><title>塘鹭服务协议</title></head></html>", "塘鹭服务协议"},
      {"<HEAD><TITLE lang=\"zh\">塘鹭隐私政策</TITLE></HEAD>", "塘鹭隐私政策"},
      {"<title>\n   塘鹭\t号码  规则 \r\n</title>", "塘鹭 号码 规则"},
      {"<title>A &amp; B &lt;C&gt; &quot;D&quot; &#39;E&#39;</title>", "A & B <C> \"D\" 'E'"},
      {"<title>&#22616;&#x9E6D;</title>", "塘鹭"},
      {"<title>&#0;&#xD800;&#x110000;</title>", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"<title>&copy; &amp 2024</title>", "&copy; &amp 2024"},
      {"<title></title>", ""},
      {"<title>没有结束", "没有结束"},
      {"<titles>不是</titles><title>是</title>", "是"},
      {"<html><body>没有标题</body></html>", std::nullopt},
      {"<title", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WebView::titleOfDocument(c.html), c.title) << c.html;
  }
}

struct TextCase {
  const char* html;
  std::vector<std::string> paragraphs;
};

// Headings, paragraphs, list items, divs and each <br> end a paragraph, while inline tags such as
// <b> join their text to the surrounding one. Head, style and script contents and comments are
// skipped. Bare text counts as one paragraph, and a tag broken off at the end is dropped with
// trailing whitespace trimmed.
TEST(WebViewText, ReadsTheBodyABlockAParagraph) {
  const TextCase cases[] = {
      {"<html><head><title>关于我们</title><style>p{color:red}</style></head>"
       "<body><h1>关于我们</h1>\n<p>塘鹭是<b>家园共育</b>助手。</p><p>样例</p></body></html>",
       {"关于我们", "塘鹭是家园共育助手。", "样例"}},
      {"<p>第一行<br>第二行<br/>第三行</p>", {"第一行", "第二行", "第三行"}},
      {"<ul>\n  <li>一</li>\n  <li>二</li>\n</ul>", {"一", "二"}},
      {"<div>A &amp; B\n\t  C</div><script>var x = '<p>不读</p>';</script><div>D</div>", {"A & B C", "D"}},
      {"<body class=\"page\"><!-- 注释 --><P>大写</P></body>", {"大写"}},
      {"没有标签的文字", {"没有标签的文字"}},
      {"<p>没有结束的标签", {"没有结束的标签"}},
      {"<p>断开的 <b", {"断开的"}},
      {"<head><title>只有标题</title></head>", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WebView::textOfDocument(c.html), c.paragraphs) << c.html;
}

}  // namespace
}  // namespace platform
