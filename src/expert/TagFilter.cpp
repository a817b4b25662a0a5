/*
 * Holds the filter's chosen words and their ids, opens the choosing panel in a pop-over, and
 * rebuilds the chip header on every change. showView hands the panel IDs so that earlier choices
 * start selected. sure, deleTitlt and reach each change titleArray and IDs together and then call
 * creatHeader, which replaces headView, sets tableHeight and reloads the list for the host to
 * read.
 */
#include "expert/TagFilter.h"

#include "controllers/Screen.h"

const std::vector<std::string>& TagFilter::filterWords() {
  static const std::vector<std::string> words = [] {
    const char* const eight[] = {"优秀", "良好", "一般", "淘气", "活泼可爱", "帅气", "美丽", "文静"};
    std::vector<std::string> list;
    for (int round = 0; round < 6; ++round) {
      for (const char* word : eight) list.emplace_back(word);
    }
    // Built once, on the first call. After six rounds the list holds 48 words; index 8 is then
    // overwritten, and the appended word makes 49, so ids run from 0 to 48.
    list[8] = "优";
    list.emplace_back("宇宙无敌超级美丽大帅哥");
    return list;
  }();
  return words;
}

TagFilter::TagFilter(std::weak_ptr<platform::View> hostView, std::weak_ptr<platform::TableView> list)
    : hostView_(std::move(hostView)), list_(std::move(list)) {}

void TagFilter::showView() {
  auto panel = std::make_shared<ExpertskownTableViewCell>(filterWords());
  panel->setFrame({0, 64, platform::Screen::main().width(), panel->allHeight});
  panel->setDelegata(weak_from_this());
  panel->compare(IDs);
  pop = std::make_shared<KWPopoverView>();
  pop->showPopoverAtPoint({0, 0}, hostView_.lock(), panel, 0.5);
  pop->dismBack = [] {};
}

void TagFilter::cancel() {
  if (pop && pop->dism) pop->dism();
}

void TagFilter::sure(std::vector<std::string> words, std::vector<std::string> ids) {
  if (pop && pop->dism) pop->dism();
  titleArray = std::move(words);
  IDs = std::move(ids);
  creatHeader(titleArray, IDs);
}

void TagFilter::creatHeader(const std::vector<std::string>& words, const std::vector<std::string>& ids) {
  headView = std::make_shared<headerViews>(words, ids);
  headView->setDelegata(weak_from_this());
  tableHeight = words.empty() ? 0 : headView->allHeight;
  if (auto list = list_.lock()) list->reloadData();
}

void TagFilter::deleTitlt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= titleArray.size()) return;
  titleArray.erase(titleArray.begin() + index);
  IDs.erase(IDs.begin() + index);
  creatHeader(titleArray, IDs);
}

void TagFilter::reach() {
  titleArray.clear();
  IDs.clear();
  creatHeader(titleArray, IDs);
}
