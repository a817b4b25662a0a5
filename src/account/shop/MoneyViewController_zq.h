#pragma once
// The sample wallet "账号余额": a fixed balance with the amount emphasised, the top-up
// choices, an amount field and a "充值" button; nothing is sent.

#include <memory>
#include <string>

#include "account/shop/SampleShopScreen.h"
#include "views/Label.h"

class MoneyViewController_zq : public account::SampleShopScreen {
 public:
  static constexpr const char* kBalanceText = "￥账号余额58元";

  MoneyViewController_zq();

  std::string className() const override { return "MoneyViewController_zq"; }

  // Sets `text` on `label` with the amount (from the sixth character up to, not
  // including, the last) in the accent colour at 35 points.
  static void labelTextColor(const std::string& text, platform::Label& label);

 protected:
  void creatUI() override;
};
