// The payment request builder against a fake payment service: the signing rule, the
// request XML, the reply checks and the complete pay request.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "account/payment/NumericKeyOrder.h"
#include "account/payment/WXUtil.h"
#include "account/payment/XMLHelper.h"
#include "account/payment/payRequsestHandler.h"
#include "testing/Driver.h"

namespace {

using platform::ScriptedReply;

// The partner key signs both the handler's requests and the fake service's replies.
const std::string kKey = "pondlet-partner-key";
const std::string kPath = "/pay/unifiedorder";

// The builder, ready to send to the fake service.
struct PaymentService {
  // The driver owns the fake server and clock; the handler gets app and merchant ids and the key,
  // then is pointed at the fake service.
  platform::testing::Driver driver;
  payRequsestHandler handler;

  PaymentService() {
    handler.init("app-77", "mch-88");
    handler.setKey(kKey);
    handler.payUrl = driver.server().baseURL() + "pay/unifiedorder";
  }

  // Every later request to the path gets this XML as text/xml.
  void answer(const std::string& xml) { driver.server().reply(kPath, ScriptedReply::text(xml, "text/xml")); }
  std::vector<platform::RecordedRequest> sent() { return driver.server().requestsTo(kPath); }
};

// The service's own signature: its fields are plain lower-case names, so byte order is
// the signing order.
std::string serviceSign(const std::map<std::string, std::string>& fields) {
  std::string text;
  for (const auto& [name, value] : fields) {
    if (!value.empty()) text += name + "=" + value + "&";
  }
  return WXUtil::md5(text + "key=" + kKey);
}

// Each field is wrapped in CDATA, with sign appended last; an empty sign still gives an empty sign
// element.
std::string replyXml(const std::map<std::string, std::string>& fields, const std::string& sign) {
  std::string xml = "<xml>\n";
  for (const auto& [name, value] : fields) xml += "<" + name + "><![CDATA[" + value + "]]></" + name + ">\n";
  return xml + "<sign><![CDATA[" + sign + "]]></sign>\n</xml>";
}

// A reply with both codes SUCCESS and prepay_id "wx-P-001".
const std::map<std::string, std::string> kPrepayReply = {
    {"appid", "app-77"},        {"mch_id", "mch-88"},       {"nonce_str", "n0nce"}, {"prepay_id", "wx-P-001"},
    {"result_code", "SUCCESS"}, {"return_code", "SUCCESS"}, {"return_msg", "OK"},   {"trade_type", "APP"},
};

// Uses the builder's own parser, so the tests read the request XML the same way the handler reads
// replies.
std::map<std::string, std::string> parse(const std::string& xml) {
  XMLHelper helper;
  helper.startParse(xml);
  return helper.getDict();
}

TEST(PaymentDigests, AreUpperCaseMd5AndLowerCaseSha1OfTheUtf8Text) {
  // MD5 is upper-case hex and SHA-1 lower-case; the second MD5 input is the same text the
  // signature test builds.
  EXPECT_EQ(WXUtil::md5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(WXUtil::md5("a=1&b=2&key=" + kKey), "1BD8814F3006D4823B3816F4FEA3DD13");
  EXPECT_EQ(WXUtil::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(PaymentSignature, SkipsEmptyValuesSignAndKeyAndEndsWithThePartnerKey) {
  payRequsestHandler handler;
  handler.init("app-77", "mch-88");
  handler.setKey(kKey);

  // sign, key and the empty "c" are dropped, and b and a are sorted, giving "a=1&b=2&key=" + key.
  EXPECT_EQ(handler.createMd5Sign({{"b", "2"}, {"a", "1"}, {"sign", "x"}, {"c", ""}, {"key", "k"}}),
            "1BD8814F3006D4823B3816F4FEA3DD13");
  // getDebugifo hands back the report and clears it, so a second call gives "".
  EXPECT_EQ(handler.getDebugifo(), "MD5签名字符串：\na=1&b=2&key=" + kKey + "\n\n");
  EXPECT_EQ(handler.getDebugifo(), "");

  // a9 comes before a10 because digit runs compare by value, then b1 follows.
  handler.createMd5Sign({{"a10", "x"}, {"a9", "y"}, {"b1", "z"}});
  EXPECT_EQ(handler.getDebugifo(), "MD5签名字符串：\na9=y&a10=x&b1=z&key=" + kKey + "\n\n");
}

TEST(PaymentSignature, NamesSortWithDigitRunsByValue) {
  struct Case {
    std::string a;
    std::string b;
    bool less;
  };
  // Equal runs order the leading-zero form first ("a01" before "a1"); a prefix comes first; "a" is
  // not less than "1"; a name is never less than itself.
  const Case cases[] = {
      {"a9", "a10", true},       {"a10", "a9", false}, {"a2b", "a10a", true}, {"x100", "x99", false},
      {"a01", "a1", true},       {"a1", "a01", false}, {"ab", "abc", true},   {"b1", "a2", false},
      {"appid", "appid", false}, {"9", "10", true},    {"a", "1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(account::numericKeyLess(c.a, c.b), c.less) << c.a << " < " << c.b;
  }
}

TEST(PaymentRequestXml, ListsEveryEntryEscapedAndSignsTheRawValues) {
  payRequsestHandler handler;
  handler.init("app-77", "mch-88");
  handler.setKey(kKey);

  // device_info is empty, so it is listed in the XML but left out of the signature; the body is
  // XML-escaped while the signature covers its raw value.
  const std::string xml = handler.genPackage({{"body", "积木&b<c>"}, {"device_info", ""}, {"total_fee", "1"}});

  EXPECT_EQ(xml,
            "<xml>\n<body>积木&amp;b&lt;c&gt;</body>\n<device_info></device_info>\n<total_fee>1</total_fee>\n"
            "<sign>1C1CAC6C9760C4C0BEF91A630934DE85</sign>\n</xml>");
  // Parsing undoes the escaping.
  EXPECT_EQ(parse(xml).at("body"), "积木&b<c>");
}

TEST(PaymentReplyParser, MapsEachLeafElementsOwnText) {
  struct Case {
    std::string name;
    std::string xml;
    std::map<std::string, std::string> dict;
  };
  // A text that is only a line feed gives no entry while " \n" is kept; pieces of text join; a
  // later element replaces an earlier one with the same name; non-XML or empty input gives
  // nothing; cut-short input keeps the leaves already closed.
  const std::vector<Case> cases = {
      {"plain and CDATA", "<xml><a>1</a><b><![CDATA[x<y]]></b></xml>", {{"a", "1"}, {"b", "x<y"}}},
      {"an empty element keeps no earlier text", "<xml><a>1</a><b></b></xml>", {{"a", "1"}, {"b", ""}}},
      {"only leaves", "<xml>\n<outer>\n<inner>v</inner>\n</outer>\n</xml>", {{"inner", "v"}}},
      {"root never", "<xml><root>r</root><a>1</a></xml>", {{"a", "1"}}},
      {"a lone line feed is no value", "<xml><a>\n</a><b> \n</b></xml>", {{"b", " \n"}}},
      {"text in pieces", "<xml><a>1<![CDATA[2]]>3</a></xml>", {{"a", "123"}}},
      {"the later one wins", "<xml><a>1</a><a>2</a></xml>", {{"a", "2"}}},
      {"not XML", "SUCCESS", {}},
      {"cut short", "<xml><a>1</a><b>2", {{"a", "1"}}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.xml), c.dict) << c.name;
  }
}

TEST(PaymentPrepay, TheSignedReplyGivesItsPrepayIdAndTheRequestCarriesTheSignedXml) {
  PaymentService service;
  service.answer(replyXml(kPrepayReply, serviceSign(kPrepayReply)));
  const PayParams order = {{"appid", "app-77"}, {"body", "a&b"}, {"total_fee", "1"}};

  // The prepay id comes straight from the signed reply, and the error code stays 0.
  EXPECT_EQ(service.handler.sendPrepay(order), "wx-P-001");
  EXPECT_EQ(service.handler.getLasterrCode(), 0);

  const auto sent = service.sent();
  ASSERT_EQ(sent.size(), 1u);
  // POST with Content-Type text/xml and a separate charset header of UTF-8.
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].header("Content-Type"), "text/xml");
  EXPECT_EQ(sent[0].header("charset"), "UTF-8");
  auto request = parse(sent[0].body);
  EXPECT_EQ(request.at("body"), "a&b");
  // The request's sign follows the same rule as the fake service, so builder and service agree on
  // the order's fields.
  EXPECT_EQ(request.at("sign"), serviceSign({{"appid", "app-77"}, {"body", "a&b"}, {"total_fee", "1"}}));

  const std::string debug = service.handler.getDebugifo();
  EXPECT_NE(debug.find("API链接:" + service.handler.payUrl + "\n"), std::string::npos);
  EXPECT_NE(debug.find("发送的xml:<xml>\n"), std::string::npos);
  EXPECT_NE(debug.find("服务器返回：\n<xml>"), std::string::npos);
  EXPECT_NE(debug.find("获取预支付交易标示成功！\n"), std::string::npos);
}

TEST(PaymentPrepay, RefusesRepliesThatFailOrAreNotSignedByTheService) {
  std::map<std::string, std::string> failed = kPrepayReply;
  failed["return_code"] = "FAIL";
  std::map<std::string, std::string> notPaid = kPrepayReply;
  notPaid["result_code"] = "FAIL";
  std::string tampered = serviceSign(kPrepayReply);
  // Character 3 flips between 'A' and 'B', so the sign keeps its length but always differs.
  tampered[3] = tampered[3] == 'A' ? 'B' : 'A';

  struct Case {
    std::string name;
    std::optional<ScriptedReply> reply;  // none: the connection drops
    std::int64_t errcode;
    std::string debugLine;
  };
  // A bad or missing sign gives code 1; FAIL, non-XML and no answer give 2. result_code FAIL gives
  // no id but code 0, and its empty debugLine is found in any report, so only the code and the
  // missing success line count there.
  const std::vector<Case> cases = {
      {"one letter of sign changed", ScriptedReply::text(replyXml(kPrepayReply, tampered), "text/xml"), 1,
       "   _sign=" + tampered + "\n服务器返回签名验证错误！！！\n"},
      {"no sign", ScriptedReply::text(replyXml(kPrepayReply, ""), "text/xml"), 1, "服务器返回签名验证错误！！！\n"},
      {"return_code FAIL", ScriptedReply::text(replyXml(failed, serviceSign(failed)), "text/xml"), 2,
       "接口返回错误！！！\n"},
      {"not XML", ScriptedReply::text("busy", "text/plain"), 2, "接口返回错误！！！\n"},
      {"no answer", std::nullopt, 2, "接口返回错误！！！\n"},
      {"result_code FAIL", ScriptedReply::text(replyXml(notPaid, serviceSign(notPaid)), "text/xml"), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh service per case, so each starts with code 0 and an empty report.
    PaymentService service;
    service.driver.server().reply(kPath, c.reply.value_or(ScriptedReply::dropped()));

    EXPECT_EQ(service.handler.sendPrepay({{"body", "x"}}), std::nullopt);
    EXPECT_EQ(service.handler.getLasterrCode(), c.errcode);
    const std::string debug = service.handler.getDebugifo();
    EXPECT_NE(debug.find(c.debugLine), std::string::npos) << debug;
    EXPECT_EQ(debug.find("获取预支付交易标示成功！"), std::string::npos);
  }
}

TEST(PaymentPrepay, AFailureCodeStaysUntilAnotherFailureReplacesIt) {
  PaymentService service;
  std::map<std::string, std::string> failed = kPrepayReply;
  failed["return_code"] = "FAIL";
  service.answer(replyXml(failed, serviceSign(failed)));
  EXPECT_EQ(service.handler.sendPrepay({{"body", "x"}}), std::nullopt);
  EXPECT_EQ(service.handler.getLasterrCode(), 2);

  service.answer(replyXml(kPrepayReply, serviceSign(kPrepayReply)));
  // The success returns the id but leaves the earlier code 2 in place.
  EXPECT_EQ(service.handler.sendPrepay({{"body", "x"}}), "wx-P-001");
  EXPECT_EQ(service.handler.getLasterrCode(), 2);
}

TEST(PaymentPayRequest, OrdersAndSignsTheRequestForThePaymentApp) {
  PaymentService service;
  service.answer(replyXml(kPrepayReply, serviceSign(kPrepayReply)));
  // Clock milliseconds over 1000 give the seconds used as timestamp, as out_trade_no, and MD5'd as
  // noncestr.
  const std::string seconds = std::to_string(service.driver.clock().now() / 1000);

  const std::optional<PayParams> pay = service.handler.sendPay_demo("积木 & 画册", "990");

  ASSERT_TRUE(pay);
  // With sign removed the six fields must match exactly; the sign then has to follow the service's
  // rule over them.
  PayParams unsignedPay = *pay;
  unsignedPay.erase("sign");
  EXPECT_EQ(unsignedPay, (PayParams{{"appid", "app-77"},
                                    {"noncestr", WXUtil::md5(seconds)},
                                    {"package", "Sign=WXPay"},
                                    {"partnerid", "mch-88"},
                                    {"prepayid", "wx-P-001"},
                                    {"timestamp", seconds}}));
  EXPECT_EQ(pay->at("sign"), serviceSign(unsignedPay));
  EXPECT_NE(service.handler.getDebugifo().find("第二步签名成功，sign＝" + pay->at("sign") + "\n"), std::string::npos);

  const auto sent = service.sent();
  ASSERT_EQ(sent.size(), 1u);
  // The prepay order sent first carries its own sign, checked the same way after removing it.
  auto order = parse(sent[0].body);
  const std::string sign = order.at("sign");
  order.erase("sign");
  EXPECT_EQ(sign, serviceSign(order));
  EXPECT_EQ(order.at("appid"), "app-77");
  EXPECT_EQ(order.at("mch_id"), "mch-88");
  EXPECT_EQ(order.at("device_info"), "APP-001");
  EXPECT_EQ(order.at("trade_type"), "APP");
  EXPECT_EQ(order.at("body"), "积木 & 画册");
  EXPECT_EQ(order.at("total_fee"), "990");
  EXPECT_EQ(order.at("out_trade_no"), seconds);
  EXPECT_FALSE(order.at("nonce_str").empty());
  EXPECT_FALSE(order.at("notify_url").empty());
  EXPECT_FALSE(order.at("spbill_create_ip").empty());
}

TEST(PaymentPayRequest, NoPrepayIdGivesNoRequest) {
  PaymentService service;
  // A dropped connection gives no prepay id, so no pay request, and code 2.
  service.driver.server().reply(kPath, ScriptedReply::dropped());

  EXPECT_EQ(service.handler.sendPay_demo("积木", "990"), std::nullopt);
  EXPECT_EQ(service.handler.getLasterrCode(), 2);
  EXPECT_NE(service.handler.getDebugifo().find("获取prepayid失败！\n"), std::string::npos);
}

TEST(PaymentHandler, InitPointsAtTheServiceAndStartsTheReportOver) {
  payRequsestHandler handler;
  // A signature made before init fills the report; init must empty it, keep the code at 0 and
  // point payUrl at an https address ending "/pay/unifiedorder".
  handler.createMd5Sign({{"a", "1"}});
  EXPECT_TRUE(handler.init("app-77", "mch-88"));
  EXPECT_EQ(handler.payUrl.rfind("https://", 0), 0u);
  EXPECT_TRUE(handler.payUrl.ends_with("/pay/unifiedorder"));
  EXPECT_EQ(handler.getDebugifo(), "");
  EXPECT_EQ(handler.getLasterrCode(), 0);
}

}  // namespace
