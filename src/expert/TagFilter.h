#pragma once
// The tag filter as a list screen hosts it: the screen's "筛选" button opens the filter
// panel of the 49 filter words in a pop-over over the screen (dimmed to half), with
// the words chosen before already selected; "确定" keeps the new choice and shows it as
// chips in the list's section header, "取消" or a touch outside the panel keep the old
// one. A chip's close button takes that one entry out; the search button clears them
// all. The choice never filters the list: it only changes the chips.
//
// The host keeps a TagFilter for its life, answers its list's section header with
// headView and tableHeight, and calls showView and reach from its buttons, each after
// its search field has given up the keyboard.

#include <memory>
#include <string>
#include <vector>

#include "expert/ExpertskownTableViewCell.h"
#include "expert/headerViews.h"
#include "ui/KWPopoverView.h"
#include "views/TableView.h"

class TagFilter : public ExpertskownTableViewDelegata,
                  public headersDelegata,
                  public std::enable_shared_from_this<TagFilter> {
 public:
  // The words, a word's place being its id: eight words six times over (index 8 "优"
  // for "优秀"), then "宇宙无敌超级美丽大帅哥".
  static const std::vector<std::string>& filterWords();

  // The view the pop-over dims, and the list whose header shows the chips.
  TagFilter(std::weak_ptr<platform::View> hostView, std::weak_ptr<platform::TableView> list);

  void showView();
  void reach();

  void cancel() override;
  void sure(std::vector<std::string> words, std::vector<std::string> ids) override;
  void deleTitlt(int index) override;
  void creatHeader(const std::vector<std::string>& words, const std::vector<std::string>& ids);

  std::vector<std::string> titleArray;
  std::vector<std::string> IDs;
  std::shared_ptr<headerViews> headView;
  double tableHeight = 0;
  std::shared_ptr<KWPopoverView> pop;

 private:
  std::weak_ptr<platform::View> hostView_;
  std::weak_ptr<platform::TableView> list_;
};
