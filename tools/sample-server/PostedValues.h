#pragma once
// What the endpoints that save something new share: the escaped texts the app's
// screens post, the time a record is saved at, and the next record id.

#include <string>

#include "EndpointTable.h"
#include "SampleJson.h"

namespace sampleserver {

// The screens escape free text and lists before the client escapes the whole query
// again, so such values arrive still escaped once: the value under `key`, unescaped.
std::string postedText(const Query& query, const char* key);

// The local time now, as "2024-03-18 09:30:00".
std::string now();

// One more than the largest numeric id under `key` in `records`.
std::string nextId(const Json& records, const char* key);

}  // namespace sampleserver
