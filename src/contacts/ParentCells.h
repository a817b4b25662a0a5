#pragma once
// The rows of the parents pages: AddrBookTableViewCell (portrait, kinship, name and a
// right-hand button the installation check marks) and AddressDetailsTableViewCell
// (portrait, kinship, name, phone, home address and a dial button).

#include <memory>

#include "views/Button.h"
#include "views/ImageView.h"
#include "views/Label.h"
#include "views/TableViewCell.h"

class AddrBookTableViewCell : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 92;
  explicit AddrBookTableViewCell(const std::string& reuseIdentifier);

  std::shared_ptr<platform::ImageView> headImage;
  std::shared_ptr<platform::Label> phoneNum;  // the parent's name
  std::shared_ptr<platform::Label> nickName;  // the kinship word
  std::shared_ptr<platform::Button> rightBtn;
};

class AddressDetailsTableViewCell : public platform::TableViewCell {
 public:
  static constexpr double kHeight = 75;
  explicit AddressDetailsTableViewCell(const std::string& reuseIdentifier);

  std::shared_ptr<platform::ImageView> HeadPortrait;
  std::shared_ptr<platform::Label> Parent;  // the kinship word
  std::shared_ptr<platform::Label> parentName;
  std::shared_ptr<platform::Label> phoneNumber;
  std::shared_ptr<platform::Label> homeAddress;
  std::shared_ptr<platform::Button> dialBnt;
};
