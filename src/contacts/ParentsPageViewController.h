#pragma once
// The pages that list the parents of one student, filled once at load from
// "Face_parentAddrBook.do" with the student's id. A student's name stands in an orange
// title over the list. A refusal or a lost connection shows its toast and leaves the
// list empty.
//
// The members: talkViewController (a tap opens a chat with the parent),
// CheckUpMoreViewController (who has signed in; remembers the parents in the chat-user
// cache) and AddressDetailsViewController (phone and address, with a dial button).

#include <memory>
#include <vector>

#include "controllers/ViewController.h"
#include "contacts/TRAddressDetails.h"
#include "model/TRStduent.h"
#include "views/Label.h"
#include "views/TableView.h"

class AppDelegate;

class ParentsPageViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = "Cell";
  static constexpr const char* kPortraitPlaceholder = "touxiang2";

  struct Look {
    std::string title;
    double rowHeight = 0;
    bool bounces = true;
    bool enablesBackSwipe = true;
  };

  explicit ParentsPageViewController(Look look);

  TRStduent student;
  std::weak_ptr<AppDelegate> app;
  std::vector<TRAddressDetails> contactInformation;
  std::shared_ptr<platform::Label> titleLabel;
  std::shared_ptr<platform::TableView> tableView;

  void requestParsent();

  int numberOfRowsInSection(platform::TableView&, int section) override;
  std::optional<double> heightForRow(platform::TableView&, platform::IndexPath) override;

 protected:
  void viewDidLoad() override;

  // Runs after a good reply has filled the list and reloaded the table.
  virtual void didLoadParents() {}
  // The portrait address of a parent: the main base URL and the face path.
  static std::string portraitURL(const TRAddressDetails& parent);
  const TRAddressDetails& parentAt(platform::IndexPath path) const;

 private:
  void CreateUI();

  Look look_;
};
