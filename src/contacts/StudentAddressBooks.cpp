/*
 * Gives each of the six student lists its look. All use one endpoint and one title, and they
 * differ in loading text, in what stands above the list, and in bounce for the class books.
 */
#include "contacts/StudentAddressBooks.h"


namespace {

using Look = AddressListViewController::Look;
using Top = AddressListViewController::Top;

Look studentLook(std::optional<std::string> loading, Top top) {
  Look look;
  look.title = "班级通讯录";
  look.endpoint = "Shuttle_getStudentStaus.do";
  // nullopt gives the two chat lists no loading text at all.
  look.loadingText = std::move(loading);
  look.top = top;
  return look;
}

Look classAddressBook(Top top) {
  // The class books take the common look with bounce turned off. The caller picks the picker or
  // the banner on top.
  Look look = studentLook("正在查询...", top);
  look.bounces = false;
  return look;
}

}  // namespace

checkUpViewController::checkUpViewController() : StudentAddressBook(studentLook("正在查询...", Top::classPicker)) {}
checkTeaViewController::checkTeaViewController() : StudentAddressBook(studentLook("正在加载...", Top::nothing)) {}
TalkBigViewController::TalkBigViewController() : StudentAddressBook(studentLook(std::nullopt, Top::classPicker)) {}
TalkTeaViewController::TalkTeaViewController() : StudentAddressBook(studentLook(std::nullopt, Top::nothing)) {}
ClassTeaAdressViewController::ClassTeaAdressViewController() : StudentAddressBook(classAddressBook(Top::classPicker)) {}
ClassAddressViewController::ClassAddressViewController() : StudentAddressBook(classAddressBook(Top::classBanner)) {}
