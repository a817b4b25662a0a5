#pragma once
// The sample posts' pictures under "sample/": made up on request rather than kept as
// files, each a JPEG whose colours follow from its name, so one name always gives the
// same picture and two names give different ones.

#include <optional>
#include <string>

namespace sampleserver {

// The JPEG for `name` ("autumn-games-1.jpg": lowercase letters, digits and "-", then
// ".jpg"); none for any other name.
std::optional<std::string> samplePicture(const std::string& name);

}  // namespace sampleserver
