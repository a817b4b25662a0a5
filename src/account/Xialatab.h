#pragma once
// A drop-down list of remembered accounts: one row per account name, the newest
// (the last one given) first and at most six. Choosing a row hands its name and
// password to `returnArr`; the list stays as it is, closing it is the owner's job.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/UseName.h"
#include "views/TableView.h"

class Xialatab : public platform::View {
 public:
  static constexpr std::size_t kMaxRows = 6;
  static constexpr const char* kCellIdentifier = "xiala";

  // `accounts` oldest first; the list shows them in reverse.
  Xialatab(platform::Rect frame, const std::vector<UseName>& accounts);

  // The accounts in the order shown.
  std::vector<UseName> arr;
  // Set by the owner; a choice made while it is unset is ignored.
  std::function<void(const std::string& useName, const std::string& password)> returnArr;
  std::shared_ptr<platform::TableView> tabV;

 private:
  class Rows;
  void choose(std::size_t row);

  std::shared_ptr<Rows> rows_;  // the table holds it weakly
};
