#pragma once
// The parameters of a request as the server reads them: "key=value" pairs joined by
// "&", keys in ascending order, every key and value percent-escaped once more.

#include <map>
#include <string>

namespace net {

std::string encodeParameters(const std::map<std::string, std::string>& params);

}  // namespace net
