/*
 * Sets up the two staff lists on the AddressList base. Each gives its endpoint, the name to show
 * for a record, and a private chat keyed by the person's id and name. Both share one school title
 * and loading text, and neither groups by class.
 */
#include "contacts/StaffAddressBooks.h"

#include "app/AppDelegate.h"
#include "contacts/ChatViewController.h"

namespace {

AddressListViewController::Look staffLook(const char* endpoint) {
  AddressListViewController::Look look;
  look.title = "学校通讯录";
  look.endpoint = endpoint;
  look.loadingText = "正在查询...";
  // byClass is off for both staff lists, so they list people without class grouping.
  look.byClass = false;
  return look;
}

}  // namespace

FriendViewController::FriendViewController() : AddressList(staffLook("Messaging_getTeacherList.do")) {}

std::string FriendViewController::nameOf(const FriendModel& record) const { return record.teacher_name.value_or(""); }

std::shared_ptr<platform::ViewController> FriendViewController::screenForRecord(const FriendModel& record) {
  return ChatViewController::privateChat(record.teacher_id.value_or(""), record.teacher_name.value_or(""));
}

TalkAllViewController::TalkAllViewController() : AddressList(staffLook("Messaging_getDirecterList.do")) {}

void TalkAllViewController::send(TRWeb::Params params) {
  auto delegate = app.lock();
  // Only the director list sends the session's kindergarten id. With no delegate or no signed-in
  // user, the parameters go on unchanged.
  if (delegate && delegate->userInfo) params["kindergarten_id"] = delegate->userInfo->kindergarten_id.value_or("");
  AddressList::send(std::move(params));
}

std::string TalkAllViewController::nameOf(const DirecterModel& record) const {
  return record.directer_name.value_or("");
}

std::shared_ptr<platform::ViewController> TalkAllViewController::screenForRecord(const DirecterModel& record) {
  return ChatViewController::privateChat(record.directer_id.value_or(""), record.directer_name.value_or(""));
}
