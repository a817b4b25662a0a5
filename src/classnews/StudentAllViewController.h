#pragma once
// The teacher's student picker, "选择学生": the students of the teacher's own class,
// loaded once, in pinyin sections with a tick each, choose-all and confirm. The
// teacher's notice composer pushes a new one for each choice; the choice is every
// ticked student, section by section.

#include <optional>
#include <string>
#include <vector>

#include "classnews/RecipientPicker.h"
#include "model/TRStduent.h"

class StudentAllViewController : public RecipientPicker<TRStduent> {
 public:
  static constexpr const char* kEndpoint = "Shuttle_getStudentStaus.do";

  std::string className() const override { return "StudentAllViewController"; }

  // Asks for the students of the session's class (without a class when the session
  // names none); a failure leaves the list empty until the picker opens anew.
  void requestList();

  // None until the reply has been filed into sections.
  std::optional<RecipientSections<TRStduent>> students;

 protected:
  void viewDidLoad() override;
  // Hides the tab bar; closing the picker leaves it to the screen below to show it.

  RecipientSections<TRStduent>* shownList() override { return students ? &*students : nullptr; }
  std::vector<const RecipientSections<TRStduent>*> listsToConfirm() override {
    if (!students) return {};
    return {&*students};
  }
};
