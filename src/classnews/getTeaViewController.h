#pragma once
// The director's teacher picker, "选择老师": the teachers the server lists, loaded once,
// in pinyin sections with a tick each, choose-all and confirm. The director's notice
// composer pushes a new one for each choice; the choice is every ticked teacher,
// section by section.

#include <optional>
#include <string>
#include <vector>

#include "classnews/RecipientPicker.h"
#include "model/FriendModel.h"

class getTeaViewController : public RecipientPicker<FriendModel> {
 public:
  static constexpr const char* kEndpoint = "Messaging_getTeacherList.do";

  std::string className() const override { return "getTeaViewController"; }

  // Asks for the teachers; a failure leaves the list empty until the picker opens anew.
  void requestList();

  // None until the reply has been filed into sections.
  std::optional<RecipientSections<FriendModel>> teachers;

 protected:
  void viewDidLoad() override;

  RecipientSections<FriendModel>* shownList() override { return teachers ? &*teachers : nullptr; }
  std::vector<const RecipientSections<FriendModel>*> listsToConfirm() override {
    if (!teachers) return {};
    return {&*teachers};
  }
};
