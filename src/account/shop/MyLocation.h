#pragma once
// A row of the shipping-address list.

#include <string>

struct MyLocation {
  std::string name;
  std::string phoneNumber;
  std::string address;
};
