/*
 * Joins the parameters as escaped key=value pairs separated by '&', in the map's ascending key
 * order; an empty map gives an empty string.
 */
#include "net/QueryString.h"

#include "core/PercentEscape.h"

namespace net {

std::string encodeParameters(const std::map<std::string, std::string>& params) {
  std::string out;
  for (const auto& [key, value] : params) {
    if (!out.empty()) out += '&';
    out += platform::escapeQueryComponent(key, platform::QueryPart::key);
    out += '=';
    out += platform::escapeQueryComponent(value, platform::QueryPart::value);
  }
  return out;
}

}  // namespace net
