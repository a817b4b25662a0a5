#pragma once
// The saved-account list of the sign-in screen: a plain table, one row per saved
// sign-in showing its phone number. Choosing a row closes the overlay that holds the
// list, then hands the row's phone and password to `Pass`.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/showView.h"
#include "model/TRLogin.h"
#include "views/TableView.h"

class LoginView : public platform::View {
 public:
  static constexpr double kRowHeight = 44;
  static constexpr std::size_t kVisibleRows = 3;
  static constexpr const char* kTestId = "savedAccounts";

  LoginView(platform::Rect frame, std::vector<TRLogin> phones);

  // The list's height for `rows` saved sign-ins: every row up to three, else three
  // rows and the list scrolls.
  static double heightFor(std::size_t rows);

  const std::shared_ptr<platform::TableView>& tableView() const { return table_; }

  std::vector<TRLogin> phones;
  std::function<void(const std::string& phone, const std::string& pass)> Pass;
  // The overlay that holds this list (and so owns it).
  std::weak_ptr<showView> show;

 private:
  class Rows;
  void choose(std::size_t row);

  std::shared_ptr<Rows> rows_;  // the table holds it weakly
  std::shared_ptr<platform::TableView> table_;
};
