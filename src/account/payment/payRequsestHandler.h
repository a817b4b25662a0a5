#pragma once
// Builds a signed in-app payment request: signs the order parameters with the partner
// key, sends them as XML to the payment service's unified-order address, checks the
// reply's result and signature, and from the prepay id it returns makes the signed
// parameter set with which an app asks the payment app to pay.
//
// Signature: the parameters sorted by name (numericKeyLess), those with an empty value
// and "sign" and "key" left out, written "name=value&" one after another, then
// "key=" and the partner key; its MD5 in upper-case hex. Values are signed as given
// and escaped only where they are written into the request XML.
//
// Use: init, setKey, then sendPay_demo (or sendPrepay with parameters of one's own);
// getDebugifo and getLasterrCode afterwards. The identifiers and the key come from the
// caller and are kept nowhere else. The sends block the calling thread for up to 5
// seconds; one caller at a time.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

using PayParams = std::map<std::string, std::string>;

class payRequsestHandler {
 public:
  // The errors getLasterrCode reports; it keeps the last one until another replaces it.
  static constexpr std::int64_t kSignatureMismatch = 1;
  static constexpr std::int64_t kServiceError = 2;

  // Points payUrl at the build's unified-order address, empties the debug report and
  // keeps the identifiers.
  bool init(const std::string& app_id, const std::string& mch_id);
  void setKey(const std::string& key) { spkey_ = key; }

  // The debug report so far; the report starts over.
  std::string getDebugifo();
  std::int64_t getLasterrCode() const { return last_errcode_; }

  // The signature of `params`, and the signed text in the debug report.
  std::string createMd5Sign(const PayParams& params);
  // The request XML: every parameter in the map's order (empty ones too, values
  // escaped), then the signature.
  std::string genPackage(const PayParams& params);
  // Sends the order; the prepay id of a reply whose return and result codes are
  // "SUCCESS" and whose signature holds, else none.
  std::optional<std::string> sendPrepay(const PayParams& params);
  // Places an order for `body` at `price` (in the smallest unit, as text) and returns
  // the signed pay request: appid, noncestr, package, partnerid, timestamp, prepayid
  // and sign; none when no prepay id came.
  std::optional<PayParams> sendPay_demo(const std::string& body, const std::string& price);

  // The unified-order address; init sets it, and a caller may point it elsewhere.
  std::string payUrl;

 private:
  std::int64_t last_errcode_ = 0;
  std::string debugInfo_;
  std::string appid_;
  std::string mchid_;
  std::string spkey_;
};
