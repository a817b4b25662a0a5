#pragma once
// An address-book entry: a portrait path and a name.

#include <string>

struct CWHAddress {
  std::string headIV;
  std::string name;
};
