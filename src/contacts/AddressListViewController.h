#pragma once
// The address-book lists: a set of people as one alphabetical table, sections headed by
// the first letter of each name's pinyin sort key ("#" first, then A to Z; headers, no
// index at the side), and a tap on a name opens the next screen for that person.
//
// Every row keeps the position of its own record, so two people with the same name
// open each their own screen. A reload (the view's load, a class picked) replaces the
// list; a reply overtaken by a newer query is dropped. A refusal or a lost connection
// shows its toast and leaves the rows of the last good reply.
//
// What the members differ in is their Look and the record they list
// (AddressList<Record> below): the staff lists and the six student lists.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenRequest.h"
#include "controllers/ViewController.h"
#include "net/TRWeb.h"
#include "ui/ChineseString.h"
#include "ui/PushView.h"
#include "views/Label.h"
#include "views/TableView.h"

class AppDelegate;

class AddressListViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public PushViewDelegata {
 public:
  static constexpr double kRowHeight = 45;
  static constexpr double kHeaderHeight = 10;
  static constexpr const char* kCellIdentifier = "cellId";

  // What stands above the table.
  enum class Top { nothing, classPicker, classBanner };
  struct Look {
    std::string title;
    std::string endpoint;
    std::optional<std::string> loadingText;
    Top top = Top::nothing;
    // The list's class: a picker's, or else the session's; none for the staff lists.
    bool byClass = true;
    bool bounces = true;
  };

  explicit AddressListViewController(Look look);

  std::weak_ptr<AppDelegate> app;
  // The section letters and the names by section, as shown.
  std::vector<std::string> indexArray;
  std::vector<std::vector<std::string>> LetterResultArr;
  // The class listed (picker screens: the one picked; none when the director has none).
  std::optional<std::string> class_id;
  std::shared_ptr<PushView> pushView;
  std::shared_ptr<platform::Label> classBanner;
  std::shared_ptr<platform::TableView> tab;

  // Queries the list again.
  void requestList();

  // ---- Table answers.
  int numberOfSectionsInTableView(platform::TableView&) override;
  int numberOfRowsInSection(platform::TableView&, int section) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  std::optional<std::string> titleForHeaderInSection(platform::TableView&, int section) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath) override;
  std::optional<double> heightForHeaderInSection(platform::TableView&, int section) override;
  std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView&, int section) override;
  void didSelectRow(platform::TableView& table, platform::IndexPath path) override;

  // ---- The class picker.
  void PushOnClick(int segment, PushView& bar) override;
  void tableViewDidSeleRoM(int row, PushView& bar) override;

 protected:
  void viewDidLoad() override;

  // Sends the query; the member maps the rows and hands their names to showNames.
  virtual void send(TRWeb::Params params) = 0;
  // The screen a tap on the record at `position` (in reply order) opens.
  virtual std::shared_ptr<platform::ViewController> screenFor(std::size_t position) = 0;
  // The rows of a good reply, by their names in reply order.
  void showNames(const std::vector<std::string>& names);

  const Look& look() const { return look_; }
  app::RequestGeneration generation;

 private:
  void creatUI();

  Look look_;
  std::vector<ChineseString::Section> sections_;
};

// A member listing records of type Record.
template <class Record>
class AddressList : public AddressListViewController {
 public:
  using AddressListViewController::AddressListViewController;

  // The records of the last good reply, in reply order.
  std::vector<Record> nameArray;

 protected:
  // The name a record is listed under ("" when it has none).
  virtual std::string nameOf(const Record& record) const = 0;
  virtual std::shared_ptr<platform::ViewController> screenForRecord(const Record& record) = 0;

  void send(TRWeb::Params params) override {
    auto query = app::request(sharedThis<AddressList>(), look().endpoint, std::move(params));
    if (look().loadingText) query.loading(*look().loadingText);
    // Every list hides the one HUD on success, those without a loading look too.
    query.hidingHud().replacing(generation).template rows<Record>([](AddressList& screen, std::vector<Record> rows) {
      screen.nameArray = std::move(rows);
      std::vector<std::string> names;
      names.reserve(screen.nameArray.size());
      for (const Record& record : screen.nameArray) names.push_back(screen.nameOf(record));
      screen.showNames(names);
    });
  }
  std::shared_ptr<platform::ViewController> screenFor(std::size_t position) override {
    return position < nameArray.size() ? screenForRecord(nameArray[position]) : nullptr;
  }
};
