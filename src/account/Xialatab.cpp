/*
 * The drop-down's table reads arr through a Rows object, which acts as both data source and
 * delegate and refers back to its owning Xialatab. A tap goes to choose, which hands the account's
 * name and password to returnArr. The table is loaded at construction.
 */
#include "account/Xialatab.h"

#include <algorithm>

// The table's rows: the accounts' names, with a disclosure arrow.
class Xialatab::Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
 public:
  explicit Rows(Xialatab& list) : list_(list) {}

  int numberOfRowsInSection(platform::TableView&, int) override {
    // The row count is capped at kMaxRows. For example, nine accounts show six rows: the first six
    // of arr, which are the newest.
    return static_cast<int>(std::min(list_.arr.size(), kMaxRows));
  }

  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
      cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::standard, kCellIdentifier);
    }
    cell->setAccessoryType(platform::AccessoryType::disclosureIndicator);
    auto row = static_cast<std::size_t>(path.row);
    // A row past the end of arr, or an account without a name, shows "".
    cell->textLabel()->setText(row < list_.arr.size() ? list_.arr[row].useName.value_or("") : "");
    return cell;
  }

  void didSelectRow(platform::TableView&, platform::IndexPath path) override {
    // Negative rows are ignored.
    if (path.row >= 0) list_.choose(static_cast<std::size_t>(path.row));
  }

 private:
  Xialatab& list_;  // owns this object
};

Xialatab::Xialatab(platform::Rect frame, const std::vector<UseName>& accounts)
    : platform::View(frame),
      arr(accounts.rbegin(), accounts.rend()),
      tabV(std::make_shared<platform::TableView>(bounds(), platform::TableViewStyle::plain)),
      rows_(std::make_shared<Rows>(*this)) {
  tabV->setBounces(false);
  tabV->setDataSource(rows_);
  tabV->setDelegate(rows_);
  addSubview(tabV);
  // A table loads itself once it joins a finished superview; this one is still being made.
  tabV->reloadData();
}

void Xialatab::choose(std::size_t row) {
  // A row out of range or an unset callback is ignored.
  if (row >= arr.size() || !returnArr) return;
  const UseName& chosen = arr[row];
  // A missing name or password is passed as "".
  returnArr(chosen.useName.value_or(""), chosen.password.value_or(""));
}
