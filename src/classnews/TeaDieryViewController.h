#pragma once
// The teacher's notice composer, "通知": the students of the own class (chosen with the
// own-class picker) and the text; "发送" sends "Notify_addNotice.do". With no student
// chosen it says "请选择学生", then, with no text, "请输入文字".

#include <memory>
#include <string>

#include "classnews/NoticeComposer.h"

class TeaDieryViewController : public NoticeComposer {
 public:
  std::string className() const override { return "TeaDieryViewController"; }

  void onClick() override;

 protected:
  void viewDidLoad() override;
};
