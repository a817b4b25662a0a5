#pragma once
// The drop-down picker bar of the director's screens: a title with a small arrow per
// segment. A tap tells the owner, which fills `tableArray` and opens the list with
// creatTableView; choosing a row closes the list, writes the row's text centred on the
// screen into the first segment and tells the owner the row index.

#include <memory>
#include <string>
#include <vector>

#include "ui/KWPopoverView.h"
#include "ui/PushRow.h"
#include "views/Button.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableView.h"

class PushView;

class PushViewDelegata {
 public:
  virtual ~PushViewDelegata() = default;
  // A segment was tapped.
  virtual void PushOnClick(int segment, PushView& bar) = 0;
  // A row of the list was chosen.
  virtual void tableViewDidSeleRoM(int row, PushView& bar) = 0;
};

class PushView : public platform::View, public platform::TableViewDataSource, public platform::TableViewDelegate {
 public:
  static constexpr double kArrowSeconds = 0.3;

  PushView(platform::Rect frame, const std::vector<std::string>& titles);

  // A segment's action.
  void onClick(platform::Button& button);
  // Opens the list of `tableArray` in a pop-over, with the table at `frame`.
  void creatTableView(platform::Rect frame);

  int numberOfRowsInSection(platform::TableView&, int section) override;
  std::shared_ptr<platform::TableViewCell> cellForRow(platform::TableView& table, platform::IndexPath path) override;
  void didSelectRow(platform::TableView&, platform::IndexPath path) override;

  std::vector<PushRow> tableArray;
  std::weak_ptr<PushViewDelegata> delegata;
  std::vector<std::shared_ptr<platform::Button>> btnArray;
  std::vector<std::shared_ptr<platform::Label>> labelArray;
  std::vector<std::shared_ptr<platform::ImageView>> imageArray;
  std::shared_ptr<KWPopoverView> pop;

 private:
  void turnArrows(int up);
};
