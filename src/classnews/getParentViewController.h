#pragma once
// The director's student picker across classes, "选择学生": a class bar over the list
// switches between the director's classes; each class's students come in pinyin
// sections and keep their ticks for as long as the picker lives, so students of
// several classes can be chosen before confirming. The choice is every ticked student
// of every class shown, class by class in the order first shown. The director's notice
// composer pushes a new one for each choice.
//
// The bar offers the director's classes as they stand when it is tapped, so classes
// that arrive after the picker opened are offered too, and a choice is the class the
// bar offered on that row. A class is asked for the first time it is shown (again after
// a failure or an empty reply); a class shown before comes back with its ticks and
// choose-all as it stood. Only the class chosen last takes its reply: an earlier
// class's reply that arrives after another class was chosen is dropped, and that class
// is asked for again when chosen again. Until the chosen class's students arrive the
// list shows what it showed, and a tap on those rows changes nothing. The picker shows no
// loading look, yet a class's students hide the app's one HUD when they come, so a toast
// shown while they were on their way goes with them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ScreenRequest.h"
#include "classnews/RecipientPicker.h"
#include "model/TRStduent.h"
#include "ui/PushView.h"

class getParentViewController : public RecipientPicker<TRStduent>, public PushViewDelegata {
 public:
  static constexpr const char* kEndpoint = "Shuttle_getStudentStaus.do";

  std::string className() const override { return "getParentViewController"; }

  // The class bar was tapped: opens its list of the director's classes.
  void PushOnClick(int segment, PushView& bar) override;
  // A class was chosen in the bar's list: shows that class.
  void tableViewDidSeleRoM(int row, PushView& bar) override;
  // Shows the class `class_id`, asking for its students when it has none yet.
  void requestList();

  std::shared_ptr<PushView> pushView;
  model::Text class_id;  // the class shown; none when the director has no class

 protected:
  void viewDidLoad() override;

  RecipientSections<TRStduent>* shownList() override;
  std::vector<const RecipientSections<TRStduent>*> listsToConfirm() override;

 private:
  RecipientSections<TRStduent>* listOf(const model::Text& classId);

  // The students of every class loaded, with their ticks, in the order first shown.
  std::vector<std::pair<model::Text, RecipientSections<TRStduent>>> loaded_;
  // One step per class choice; a reply for an earlier choice is dropped.
  app::RequestGeneration choice_;
};
