#pragma once
// The school's staff lists; a tap opens a private chat with the person.

#include "contacts/AddressListViewController.h"
#include "contacts/DirecterModel.h"
#include "model/FriendModel.h"

// "学校通讯录": the kindergarten's teachers, for both roles.
class FriendViewController : public AddressList<FriendModel> {
 public:
  FriendViewController();

 protected:
  std::string nameOf(const FriendModel& record) const override;
  std::shared_ptr<platform::ViewController> screenForRecord(const FriendModel& record) override;
};

// "学校通讯录": the kindergarten's directors, for teachers.
class TalkAllViewController : public AddressList<DirecterModel> {
 public:
  TalkAllViewController();

 protected:
  void send(TRWeb::Params params) override;
  std::string nameOf(const DirecterModel& record) const override;
  std::shared_ptr<platform::ViewController> screenForRecord(const DirecterModel& record) override;
};
