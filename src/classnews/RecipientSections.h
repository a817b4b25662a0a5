#pragma once
// The rules of the recipient pickers, apart from their screens: people in sections by
// the pinyin initial of their names, the marks made on them, and the choice handed
// back to a notice composer.
//
// Sections follow the contact-list order of ChineseString: one per initial ("#" first,
// then A to Z). Each row lands once, in the section of its name's initial, and rows keep
// the reply's order within a section (not the full pinyin order); two people of the same
// name are two rows. A row without a name counts as the empty name, filed under "#".

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/FriendModel.h"
#include "model/TRStduent.h"
#include "ui/ChineseString.h"
#include "views/IndexPath.h"

// Which fields of a row are the recipient's id and name.
template <class Row>
struct RecipientFields;

template <>
struct RecipientFields<TRStduent> {
  static constexpr auto id = &TRStduent::student_id;
  static constexpr auto name = &TRStduent::student_name;
};

template <>
struct RecipientFields<FriendModel> {
  static constexpr auto id = &FriendModel::teacher_id;
  static constexpr auto name = &FriendModel::teacher_name;
};

template <class Row>
std::string recipientName(const Row& row) {
  return (row.*RecipientFields<Row>::name).value_or("");
}

// What a picker hands its opener: count items in each text, joined by "," in the same
// order (item k of each belongs to the same person), no leading or trailing comma, ""
// when nothing is chosen. Nothing is escaped: a name holding a comma goes in as it is.
// Every role type is the signed-in user's own, not the recipient's.
struct RecipientChoice {
  std::string ids;
  std::string names;
  std::string roleTypes;
  int count = 0;

  void add(const std::string& id, const std::string& name, const std::string& roleType) {
    append({id, name, roleType, 1});
  }
  // Everybody of `more` after everybody of this one. The count decides where a comma
  // goes, so an empty name still takes its place beside its id.
  void append(const RecipientChoice& more) {
    if (more.count == 0) return;
    const char* comma = count > 0 ? "," : "";
    ids += comma + more.ids;
    names += comma + more.names;
    roleTypes += comma + more.roleTypes;
    count += more.count;
  }
};

// One list of a picker: the initials and, in the same order, the sections of rows with
// their marks (isCLick).
template <class Row>
struct RecipientSections {
  std::vector<std::string> indexArray;
  std::vector<std::vector<Row>> nameArray;

  int sectionCount() const { return static_cast<int>(nameArray.size()); }
  int rowCount(int section) const {
    return section >= 0 && section < sectionCount() ? static_cast<int>(nameArray[section].size()) : 0;
  }
  // The row at `path`; none when the list has no such row.
  const Row* row(platform::IndexPath path) const {
    if (path.row < 0 || path.row >= rowCount(path.section)) return nullptr;
    return &nameArray[path.section][path.row];
  }
  // Flips the row's mark; its new mark, or none when the list has no such row.
  std::optional<bool> flip(platform::IndexPath path) {
    if (!row(path)) return std::nullopt;
    bool& mark = nameArray[path.section][path.row].isCLick;
    mark = !mark;
    return mark;
  }
  // Marks every row; never unmarks one.
  void chooseAll() {
    for (auto& section : nameArray) {
      for (auto& person : section) person.isCLick = true;
    }
  }
  // Adds the marked rows, section by section, to `choice`.
  void addChosen(RecipientChoice& choice, const std::string& roleType) const {
    for (const auto& section : nameArray) {
      for (const auto& person : section) {
        if (person.isCLick) choice.add((person.*RecipientFields<Row>::id).value_or(""), recipientName(person), roleType);
      }
    }
  }
};

// The rows of a reply, in reply order, into sections by initial. A pure function of its
// input, so it may run away from the user-interface thread.
template <class Row>
RecipientSections<Row> sectionsByInitial(std::vector<Row> rows) {
  std::vector<std::string> names;
  names.reserve(rows.size());
  for (const auto& person : rows) names.push_back(recipientName(person));

  RecipientSections<Row> list;
  list.indexArray = ChineseString::IndexArray(names);
  const auto LetterResultArr = ChineseString::LetterSortArray(names);
  std::unordered_map<std::string, std::size_t> sectionOfName;
  for (std::size_t s = 0; s < LetterResultArr.size(); ++s) {
    for (const auto& name : LetterResultArr[s]) sectionOfName.emplace(name, s);
  }
  list.nameArray.resize(LetterResultArr.size());
  for (auto& person : rows) {
    const auto found = sectionOfName.find(recipientName(person));
    if (found != sectionOfName.end()) list.nameArray[found->second].push_back(std::move(person));
  }
  return list;
}
