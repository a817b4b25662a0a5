#pragma once
// The class lists of students; a tap opens a page about the student's parents. A
// teacher's list is of the session's class; its director twin lists the class picked
// in the bar on top (the first of the director's classes at first).

#include "contacts/AddressListViewController.h"
#include "contacts/ParentPages.h"
#include "model/TRStduent.h"

// A student list whose tap opens a parents page of type Page for the student.
template <class Page>
class StudentAddressBook : public AddressList<TRStduent> {
 public:
  using AddressList::AddressList;

 protected:
  std::string nameOf(const TRStduent& record) const override { return record.student_name.value_or(""); }
  std::shared_ptr<platform::ViewController> screenForRecord(const TRStduent& record) override {
    auto page = std::make_shared<Page>();
    page->student = record;
    return page;
  }
};

// Installation checks: which parents have signed in.
class checkUpViewController : public StudentAddressBook<CheckUpMoreViewController> {
 public:
  checkUpViewController();
};
class checkTeaViewController : public StudentAddressBook<CheckUpMoreViewController> {
 public:
  checkTeaViewController();
};

// Parents to chat with.
class TalkBigViewController : public StudentAddressBook<talkViewController> {
 public:
  TalkBigViewController();
};
class TalkTeaViewController : public StudentAddressBook<talkViewController> {
 public:
  TalkTeaViewController();
};

// The class address books of the Me menu: parents' phones and addresses. Leaving them
// leaves the tab bar hidden; the Me menu shows it again.
class ClassTeaAdressViewController : public StudentAddressBook<AddressDetailsViewController> {
 public:
  ClassTeaAdressViewController();
};
class ClassAddressViewController : public StudentAddressBook<AddressDetailsViewController> {
 public:
  ClassAddressViewController();
};
