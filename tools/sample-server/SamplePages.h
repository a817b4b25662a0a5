#pragma once
// The service's four web pages under "page/": about, service agreement, privacy
// policy and number rules, each a small HTML document with its title.

#include <optional>
#include <string>

namespace sampleserver {

// The page for `name` ("about.html", "agreement.html", "policy.html", "rules.html");
// none for any other name.
std::optional<std::string> samplePage(const std::string& name);

}  // namespace sampleserver
