/*
 * Helpers for saving new records: unescaping posted text, stamping the local time and picking the
 * next id.
 */
#include "PostedValues.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>

#include "SampleData.h"
#include "core/PercentEscape.h"

namespace sampleserver {

std::string postedText(const Query& query, const char* key) { return platform::percentDecode(parameter(query, key)); }

std::string now() {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&seconds, &local);
  // Twenty bytes hold the nineteen characters of the format and its terminator.
  char text[20];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string nextId(const Json& records, const char* key) {
  long long largest = 0;
  for (const Json& record : records) {
    try {
      // A value stoll cannot read is skipped; with no readable id, or no records at all, the
      // answer is "1".
      largest = std::max(largest, std::stoll(textOf(record, key)));
    } catch (const std::exception&) {
    }
  }
  return std::to_string(largest + 1);
}

}  // namespace sampleserver
