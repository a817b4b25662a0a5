#include "SignInScreenKit.h"

#include <stdexcept>

#include "SampleReplies.h"

namespace accounttest {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string percentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<loginViewController> launchOnSignInScreen(apptest::AppHarness& app, std::vector<TRLogin> saved) {
  const bool refuseLaunch = !saved.empty();
  if (refuseLaunch) {
    app.saveSignIns(std::move(saved));
    app.server().reply(kSignInPath, platform::ScriptedReply::json(apptest::failureReply("账号已停用")));
  }
  app.launch();
  if (refuseLaunch) app.advance(1000);
  return signInScreen(app);
}

std::shared_ptr<loginViewController> signInScreen(apptest::AppHarness& app) {
  auto screen = std::dynamic_pointer_cast<loginViewController>(app.topScreen());
  if (!screen) throw std::logic_error("the sign-in screen is not on top");
  return screen;
}

platform::TextField& phoneField(apptest::AppHarness& app) {
  return *app.findAs<platform::TextField>(platform::reader::Locator::withPlaceholder(kPhonePlaceholder));
}

platform::TextField& passwordField(apptest::AppHarness& app) {
  return *app.findAs<platform::TextField>(platform::reader::Locator::withPlaceholder(kPasswordPlaceholder));
}

void signInWith(apptest::AppHarness& app, const std::string& phone, const std::string& password) {
  app.type(kPhonePlaceholder, phone);
  app.type(kPasswordPlaceholder, password);
  app.tap("登录");
}

std::map<std::string, std::string> sentParams(const platform::RecordedRequest& request) {
  std::map<std::string, std::string> params;
  std::size_t start = 0;
  const std::string& query = request.rawQuery;
  while (!query.empty() && start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    if (eq != std::string::npos) params[percentDecoded(pair.substr(0, eq))] = percentDecoded(pair.substr(eq + 1));
    start = end + 1;
  }
  return params;
}

std::map<std::string, std::string> lastSignIn(apptest::AppHarness& app) {
  auto requests = app.server().requestsTo(kSignInPath);
  if (requests.empty()) throw std::logic_error("no sign-in request was sent");
  return sentParams(requests.back());
}

}  // namespace accounttest
