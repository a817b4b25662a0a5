/*
 * Looks a page up by its exact file name in a fixed table of name, title and body, and wraps the
 * body in a small HTML document that carries the title twice, as the window title and as the
 * heading.
 */
#include "SamplePages.h"

namespace sampleserver {
namespace {

struct Page {
  const char* name;
  const char* title;
  const char* body;
};

constexpr Page kPages[] = {
    {"about.html", "关于我们",
     "<p>塘鹭是幼儿园老师和园长的家园共育助手：发通知、看回执、记考勤、发班级相册，和家长随时沟通。</p>"
     "<p>这是样例服务器的页面，样例幼儿园为青禾幼儿园。</p>"},
    {"agreement.html", "塘鹭服务协议",
     "<p>使用塘鹭即表示你同意本协议。账号仅限本人使用，请妥善保管密码。</p>"
     "<p>请勿发布违法或侵犯他人权益的内容；园所发布的通知和照片仅用于家园沟通。</p>"},
    {"policy.html", "塘鹭隐私政策",
     "<p>我们只收集提供服务所需的信息：手机号码、姓名、所在班级，以及你主动上传的照片。</p>"
     "<p>这些信息不会出售给任何第三方。你可以在安全中心更换手机号码和修改密码。</p>"},
    {"rules.html", "塘鹭号码规则",
     "<p>塘鹭账号即你的手机号码，一个号码在同一角色下只能绑定一个账号。</p>"
     "<p>更换手机号码后，请以新号码登录。</p>"},
};

}  // namespace

std::optional<std::string> samplePage(const std::string& name) {
  for (const Page& page : kPages) {
    if (name != page.name) continue;
    // Title and body go in unescaped, so each table entry must already be valid HTML; the document
    // declares UTF-8, which is how the server labels it.
    return std::string("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>") +
           page.title + "</title>\n</head>\n<body>\n<h1>" + page.title + "</h1>\n" + page.body + "\n</body>\n</html>\n";
  }
  // Matching is exact and case-sensitive, so "About.html" also gets none.
  return std::nullopt;
}

}  // namespace sampleserver
