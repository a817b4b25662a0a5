#pragma once
// The JSON reader of the app. Objects keep their keys in the order received.

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

}  // namespace platform
