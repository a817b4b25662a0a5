#pragma once
// JSON as the server writes it: objects keep their keys in the order set, so the
// records go out in the order of the data files.

#include <nlohmann/json.hpp>

namespace sampleserver {

using Json = nlohmann::ordered_json;

}  // namespace sampleserver
