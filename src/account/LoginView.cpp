#include "account/LoginView.h"

#include <algorithm>
#include <utility>

namespace {

const char* const kCellIdentifier = "Cell";

}  // namespace

// The table's rows: the saved sign-ins' phone numbers.
class LoginView::Rows : public platform::TableViewDataSource, public platform::TableViewDelegate {
 public:
  explicit Rows(LoginView& list) : list_(list) {}

  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(list_.phones.size()); }

  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
      cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::standard, kCellIdentifier);
    }
    auto row = static_cast<std::size_t>(path.row);
    cell->textLabel()->setText(row < list_.phones.size() ? list_.phones[row].phone.value_or("") : "");
    return cell;
  }

  void didSelectRow(platform::TableView&, platform::IndexPath path) override {
    if (path.row >= 0) list_.choose(static_cast<std::size_t>(path.row));
  }

 private:
  LoginView& list_;  // owns this object
};

LoginView::LoginView(platform::Rect frame, std::vector<TRLogin> phones)
    : platform::View(frame),
      phones(std::move(phones)),
      rows_(std::make_shared<Rows>(*this)),
      table_(std::make_shared<platform::TableView>(bounds(), platform::TableViewStyle::plain)) {
  setTestId(kTestId);
  table_->setBounces(false);
  table_->setRowHeight(kRowHeight);
  table_->setDataSource(rows_);
  table_->setDelegate(rows_);
  addSubview(table_);
  // A table loads itself once it joins a finished superview; this one is still being made.
  table_->reloadData();
}

double LoginView::heightFor(std::size_t rows) { return static_cast<double>(std::min(rows, kVisibleRows)) * kRowHeight; }

// The overlay goes first, so whatever `Pass` shows is not covered by it; the list
// stays alive until the choice is handed on.
void LoginView::choose(std::size_t row) {
  if (row >= phones.size()) return;
  auto keep = shared_from_this();
  const TRLogin chosen = phones[row];
  if (auto overlay = show.lock()) overlay->removeFromSuperview();
  if (Pass) Pass(chosen.phone.value_or(""), chosen.pass.value_or(""));
}
