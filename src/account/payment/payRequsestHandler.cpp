/*
 * Each step appends to debugInfo_. sendPay_demo builds the order map, and sendPrepay signs it and
 * wraps it in XML through genPackage. It then posts it, parses the reply with XMLHelper and
 * verifies it with createMd5Sign again. The prepay id then feeds a second map that is signed the
 * same way. The partner key set by setKey must be in place before any signing.
 */
#include "account/payment/payRequsestHandler.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

#include "account/payment/NumericKeyOrder.h"
#include "account/payment/WXUtil.h"
#include "account/payment/XMLHelper.h"
#include "core/RunLoop.h"

namespace {

constexpr std::string_view kSuccess = "SUCCESS";

// Only &, < and > are replaced, which is enough for element text; quotes pass through.
std::string escapeXmlText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

std::string valueOf(const PayParams& params, const std::string& key) {
  auto found = params.find(key);
  return found == params.end() ? std::string() : found->second;
}

// The main run loop's now() divided by 1000, truncated, as decimal text.
std::string secondsNow() { return std::to_string(platform::RunLoop::main().now() / 1000); }

}  // namespace

bool payRequsestHandler::init(const std::string& app_id, const std::string& mch_id) {
  payUrl = POND_PAYMENT_URL;
  debugInfo_.clear();
  appid_ = app_id;
  mchid_ = mch_id;
  return true;
}

std::string payRequsestHandler::getDebugifo() {
  std::string report = std::move(debugInfo_);
  debugInfo_.clear();
  return report;
}

std::string payRequsestHandler::createMd5Sign(const PayParams& params) {
  std::vector<std::string_view> keys;
  keys.reserve(params.size());
  for (const auto& [key, value] : params) keys.push_back(key);
  // The views point into params' own keys, so they stay valid for the whole call.
  std::sort(keys.begin(), keys.end(), account::numericKeyLess);

  std::string signedText;
  for (std::string_view key : keys) {
    const std::string& value = params.find(std::string(key))->second;
    // Example: appid "a", body "" and total_fee "1" with the key K give
    // "appid=a&total_fee=1&key=K".
    if (value.empty() || key == "sign" || key == "key") continue;
    signedText.append(key).append("=").append(value).append("&");
  }
  signedText.append("key=").append(spkey_);
  debugInfo_ += "MD5签名字符串：\n" + signedText + "\n\n";
  return WXUtil::md5(signedText);
}

std::string payRequsestHandler::genPackage(const PayParams& params) {
  const std::string sign = createMd5Sign(params);
  std::string xml = "<xml>\n";
  for (const auto& [key, value] : params) {
    xml += "<" + key + ">" + escapeXmlText(value) + "</" + key + ">\n";
  }
  xml += "<sign>" + sign + "</sign>\n</xml>";
  return xml;
}

std::optional<std::string> payRequsestHandler::sendPrepay(const PayParams& params) {
  const std::string xml = genPackage(params);
  debugInfo_ += "API链接:" + payUrl + "\n";
  debugInfo_ += "发送的xml:" + xml + "\n";

  const std::optional<std::string> reply = WXUtil::httpSend(payUrl, xml);
  // When nothing came back, the empty string is parsed and the map stays empty. return_code then
  // reads as "", and the call ends with kServiceError.
  debugInfo_ += "服务器返回：\n" + reply.value_or("") + "\n";

  XMLHelper helper;
  helper.startParse(reply.value_or(""));
  const PayParams& answer = helper.getDict();

  if (valueOf(answer, "return_code") != kSuccess) {
    last_errcode_ = kServiceError;
    debugInfo_ += "接口返回错误！！！\n";
    return std::nullopt;
  }
  // The reply is checked by the same rule: its own "sign" is left out of the text, and the result
  // is compared with it.
  const std::string expected = createMd5Sign(answer);
  const std::string received = valueOf(answer, "sign");
  if (expected != received) {
    last_errcode_ = kSignatureMismatch;
    debugInfo_ += "gen_sign=" + expected + "\n   _sign=" + received + "\n服务器返回签名验证错误！！！\n";
    return std::nullopt;
  }
  // A failed result code or a missing prepay_id returns none without touching last_errcode_.
  if (valueOf(answer, "result_code") != kSuccess) return std::nullopt;
  auto prepayId = answer.find("prepay_id");
  if (prepayId == answer.end()) return std::nullopt;
  debugInfo_ += "获取预支付交易标示成功！\n";
  return prepayId->second;
}

std::optional<PayParams> payRequsestHandler::sendPay_demo(const std::string& body, const std::string& price) {
  const PayParams order = {
      {"appid", appid_},
      {"mch_id", mchid_},
      {"device_info", "APP-001"},
      {"nonce_str", std::to_string(std::random_device()())},
      {"trade_type", "APP"},
      {"body", body},
      {"notify_url", POND_PAYMENT_NOTIFY_URL},
      {"out_trade_no", secondsNow()},
      {"spbill_create_ip", POND_PAYMENT_CLIENT_IP},
      {"total_fee", price},
  };
  const std::optional<std::string> prepayId = sendPrepay(order);
  if (!prepayId) {
    debugInfo_ += "获取prepayid失败！\n";
    return std::nullopt;
  }

  // A fresh reading, so it may differ from the order's out_trade_no; noncestr is its MD5 in
  // upper-case hex.
  const std::string timestamp = secondsNow();
  PayParams request = {
      {"appid", appid_},         {"noncestr", WXUtil::md5(timestamp)},
      {"package", "Sign=WXPay"}, {"partnerid", mchid_},
      {"timestamp", timestamp},  {"prepayid", *prepayId},
  };
  const std::string sign = createMd5Sign(request);
  // Added after signing, so the signature never covers itself.
  request["sign"] = sign;
  debugInfo_ += "第二步签名成功，sign＝" + sign + "\n";
  return request;
}
