/*
 * Maps a JSON array into one StudentDay. The last record that maps becomes `baby`, and the listKey
 * entries of each mapped record are appended in order. Input that is not an array gives an empty
 * day.
 */
#include "safety/SaveBaby.h"

#include "model/RecordMapper.h"

StudentDay readStudentDay(const platform::Json& root, const char* listKey) {
  StudentDay day;
  if (!root.is_array()) return day;
  for (const platform::Json& item : root) {
    auto baby = model::mapRecord<SaveBaby>(item);
    if (!baby) continue;
    day.baby = std::move(baby);
    const auto list = item.find(listKey);
    if (list == item.end()) continue;
    for (auto& entry : model::mapRecords<SavesBabys>(*list)) day.entries.push_back(std::move(entry));
  }
  return day;
}
